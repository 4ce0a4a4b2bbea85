// The drawing work of a redraw: resampling a large card picture to a scaled cell, the
// bilinear panel resize, and blending a full-window picture with alpha.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/graphics.h"

namespace meldora {
namespace {

// A card-like picture: varied colours, optionally with transparent rounded corners.
Bitmap CardPicture(int w, int h, bool alpha) {
  Bitmap bmp(w, h);
  unsigned seed = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      bmp.Set(x, y, 0xFF000000u | (seed >> 8));
    }
  }
  if (alpha) {
    bmp.SetHasAlpha(true);
    const Region corners =
        Region::FromRect(bmp.Bounds()).Difference(Region::FromRoundRect(0, 0, w, h, 16, 16));
    FillRegion(bmp, corners, Argb(0, 0, 0, 0));
  }
  return bmp;
}

void BM_ResampleSpline36(benchmark::State& state) {
  const Bitmap src = CardPicture(146, 198, state.range(0) != 0);
  for (auto _ : state) {
    Bitmap out = ResampleSpline36(src, 99, 134);
    benchmark::DoNotOptimize(out.Data());
  }
  state.SetLabel(state.range(0) ? "146x198 with alpha -> 99x134" : "146x198 -> 99x134");
}
BENCHMARK(BM_ResampleSpline36)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ResizePicture(benchmark::State& state) {
  const Bitmap src = CardPicture(146, 198, true);
  for (auto _ : state) {
    state.PauseTiming();
    Bitmap picture = src;
    state.ResumeTiming();
    std::string error = ResizePicture(picture, ColourFormat::RgbAlpha, 99, 134);
    benchmark::DoNotOptimize(picture.Data());
    benchmark::DoNotOptimize(error);
  }
  state.SetLabel("146x198 -> 99x134");
}
BENCHMARK(BM_ResizePicture)->Unit(benchmark::kMicrosecond);

void BM_BlitAlphaFullWindow(benchmark::State& state) {
  const Bitmap src = CardPicture(1520, 1000, true);
  Bitmap bmp(1520, 1000, Rgb(0, 100, 0));
  // Every alpha value occurs, so no pixel takes a shortcut.
  Bitmap picture = src;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      picture.Set(x, y, (picture.Get(x, y) & 0x00FFFFFFu) | (Pixel((x + y) & 0xFF) << 24));
    }
  }
  for (auto _ : state) {
    BlitAlpha(bmp, 0, 0, picture);
    benchmark::DoNotOptimize(bmp.Data());
  }
  state.SetLabel("1520x1000 onto 1520x1000");
  state.SetItemsProcessed(state.iterations() * 1520 * 1000);
}
BENCHMARK(BM_BlitAlphaFullWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meldora
