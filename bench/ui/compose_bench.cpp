// One frame of a card flight: a 71 x 96 card moves by one pixel over the table; the window
// composes the two dirty rectangles from the controls' bitmaps and uploads them to its
// texture. Runs on SDL's dummy video driver (its software renderer), under the virtual clock.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/controls/image.h"
#include "platform/graphics.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

struct Table {
  testing::HeadlessSession session;
  Form form{760, 500, "bench"};
  Image& background = form.Make<Image>();
  Image& card = form.Make<Image>();

  Table() {
    form.Show();
    background.SetBounds(0, 0, 760, 500);
    Bitmap& bg = background.Canvas();
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 760; ++x)
        bg.Set(x, y, Rgb(0, static_cast<std::uint8_t>(96 + (x ^ y) % 64), 0));
    bg.SetHasAlpha(false);
    card.SetBounds(100, 200, 71, 96);
    card.SetPicture(Bitmap(71, 96, Rgb(250, 250, 240)));
    session.Process();
  }
};

void BM_CardMovedOnePixel_ComposeAndUpload(benchmark::State& state) {
  Table t;
  int x = 100, step = 1;
  for (auto _ : state) {
    x += step;
    if (x > 600 || x < 100) step = -step;
    t.card.SetPosition(x, 200);
    t.form.ComposeAndUpload();
  }
}
BENCHMARK(BM_CardMovedOnePixel_ComposeAndUpload);

// The same with a card that has an alpha channel (rounded corners blended over the table).
void BM_AlphaCardMovedOnePixel_ComposeAndUpload(benchmark::State& state) {
  Table t;
  Bitmap face(71, 96, Argb(255, 250, 250, 240));
  face.SetHasAlpha(true);
  for (int i = 0; i < 3; ++i) face.Set(i, 0, 0);
  t.card.SetPicture(face);
  int x = 100, step = 1;
  for (auto _ : state) {
    x += step;
    if (x > 600 || x < 100) step = -step;
    t.card.SetPosition(x, 200);
    t.form.ComposeAndUpload();
  }
}
BENCHMARK(BM_AlphaCardMovedOnePixel_ComposeAndUpload);

// What a present costs on top (the whole texture to the window), when a refresh is due.
void BM_Present(benchmark::State& state) {
  Table t;
  int x = 100;
  for (auto _ : state) {
    t.card.SetPosition(++x % 600, 200);
    t.session.Clock().Advance(17);
    t.form.Update();
  }
  state.counters["presents"] = t.form.PresentCount();
}
BENCHMARK(BM_Present);

}  // namespace
}  // namespace meldora
