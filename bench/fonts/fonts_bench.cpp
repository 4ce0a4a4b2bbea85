// Text: measuring and drawing one line, the way every panel and button label is drawn.
#include <benchmark/benchmark.h>

#include "platform/fonts.h"

namespace meldora {
namespace {

void BM_DrawTextLine(benchmark::State& state) {
  Bitmap target(200, 30, Rgb(0, 100, 0));
  FontSpec font{"Comic Sans MS", 16};
  DrawText(target, 2, 2, font, "Ivan Petrov 12,50",
           Rgb(255, 255, 0));  // fonts opened, glyphs cached
  for (auto _ : state) {
    DrawText(target, 2, 2, font, "Ivan Petrov 12,50", Rgb(255, 255, 0));
    benchmark::DoNotOptimize(target.Data());
  }
}
BENCHMARK(BM_DrawTextLine);

void BM_DrawTextLineCjk(benchmark::State& state) {
  Bitmap target(200, 30, Rgb(0, 100, 0));
  FontSpec font{"Comic Sans MS", 16};
  const char* text = "\u4e2d\u6587 \u2665\u2666\u2663\u2660 12,50";
  DrawText(target, 2, 2, font, text, Rgb(255, 255, 0));
  for (auto _ : state) {
    DrawText(target, 2, 2, font, text, Rgb(255, 255, 0));
    benchmark::DoNotOptimize(target.Data());
  }
}
BENCHMARK(BM_DrawTextLineCjk);

void BM_MeasureTextLine(benchmark::State& state) {
  FontSpec font{"Comic Sans MS", 16};
  MeasureText(font, "Ivan Petrov 12,50");
  for (auto _ : state) benchmark::DoNotOptimize(MeasureText(font, "Ivan Petrov 12,50"));
}
BENCHMARK(BM_MeasureTextLine);

// The first use of a face at a new height: resolving, opening and sizing the fonts.
void BM_OpenNewSize(benchmark::State& state) {
  static int height = 100;  // each iteration (and repetition) a height not seen before
  for (auto _ : state) benchmark::DoNotOptimize(MeasureText({"Arial", height++}, "x"));
}
BENCHMARK(BM_OpenNewSize)->Iterations(200);

}  // namespace
}  // namespace meldora
