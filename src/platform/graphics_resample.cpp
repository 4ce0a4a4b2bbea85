// Spline36 resampling: two one-dimensional passes with weights worked out once per size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/graphics.h"

namespace meldora {

namespace {

// The Spline36 kernel: a piecewise cubic, 1 at 0, 0 at every other integer, zero from 3 on.
double Spline36(double x) {
  x = std::abs(x);
  if (x < 1) return ((13.0 / 11 * x - 453.0 / 209) * x - 3.0 / 209) * x + 1;
  if (x < 2) {
    x -= 1;
    return ((-6.0 / 11 * x + 270.0 / 209) * x - 156.0 / 209) * x;
  }
  if (x < 3) {
    x -= 2;
    return ((1.0 / 11 * x - 45.0 / 209) * x + 26.0 / 209) * x;
  }
  return 0;
}

// The weights of one direction: target pixel i reads taps source pixels from first[i].
struct FilterTable {
  int taps = 0;
  std::vector<int> first;
  std::vector<float> weights;  // taps per target pixel
};

FilterTable MakeTable(int src, int dst) {
  const double ratio = double(src) / dst;
  const double widen = std::max(1.0, ratio);  // shrinking spreads the kernel over more pixels
  const double support = 3 * widen;
  std::vector<int> lo(dst), hi(dst);
  std::vector<std::vector<double>> per_target(dst);
  FilterTable t;
  for (int i = 0; i < dst; ++i) {
    const double centre = (i + 0.5) * ratio - 0.5;
    const int j0 = static_cast<int>(std::floor(centre - support)) + 1;
    const int j1 = static_cast<int>(std::ceil(centre + support)) - 1;
    const int a = std::clamp(j0, 0, src - 1), b = std::clamp(j1, 0, src - 1);
    std::vector<double>& w = per_target[i];
    w.assign(b - a + 1, 0.0);
    double sum = 0;
    for (int j = j0; j <= j1; ++j) {
      const double k = Spline36((j - centre) / widen);
      w[std::clamp(j, 0, src - 1) - a] += k;  // beyond an edge the edge pixel repeats
      sum += k;
    }
    for (double& k : w) k = sum != 0 ? k / sum : 1.0 / w.size();
    lo[i] = a;
    hi[i] = b;
    t.taps = std::max(t.taps, b - a + 1);
  }
  t.first.resize(dst);
  t.weights.assign(std::size_t(dst) * t.taps, 0.0f);
  for (int i = 0; i < dst; ++i) {
    // Every target reads the same number of taps; move the window inside the source and
    // leave the extra taps at weight 0.
    const int first = std::min(lo[i], src - t.taps);
    t.first[i] = first;
    for (int k = lo[i]; k <= hi[i]; ++k) {
      t.weights[std::size_t(i) * t.taps + (k - first)] =
          static_cast<float>(per_target[i][k - lo[i]]);
    }
  }
  return t;
}

// The tables of the last few sizes: cards are drawn again and again at the same sizes.
std::shared_ptr<const FilterTable> CachedTable(int src, int dst) {
  struct Entry {
    int src = 0, dst = 0;
    std::shared_ptr<const FilterTable> table;
  };
  constexpr std::size_t kKept = 8;
  thread_local std::vector<Entry> cache;
  for (std::size_t i = 0; i < cache.size(); ++i) {
    if (cache[i].src == src && cache[i].dst == dst) {
      if (i > 0) std::swap(cache[i], cache[0]);  // most recent first
      return cache[0].table;
    }
  }
  if (cache.size() == kKept) cache.pop_back();
  cache.insert(cache.begin(),
               Entry{src, dst, std::make_shared<const FilterTable>(MakeTable(src, dst))});
  return cache[0].table;
}

// Four channels of one pixel as a vector of four floats (blue, green, red, alpha: the byte
// order of a pixel in memory).
using Channels = float __attribute__((vector_size(16)));
using ChannelInts = std::int32_t __attribute__((vector_size(16)));

// The whole source as channel vectors, colours weighted by alpha when it carries meaning.
void Load(const Bitmap& src, bool premultiply, Channels* out) {
  const std::size_t n = std::size_t(src.Width()) * src.Height();
  // Byte by byte: a pixel's bytes in memory are blue, green, red, alpha.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(src.Data());
  float* f = reinterpret_cast<float*>(out);
  for (std::size_t i = 0; i < 4 * n; ++i) f[i] = bytes[i];
  if (!premultiply) return;
  for (std::size_t i = 0; i < n; ++i) {
    const float k = out[i][3] * (1.0f / 255.0f);
    out[i] *= Channels{k, k, k, 1.0f};
  }
}

// Eight floats at any address (unaligned loads and stores).
using Floats8 = float __attribute__((vector_size(32), aligned(4)));

// out[i] = sum over k of w[k] * rows[k][i], for n floats. Blocks of 32 floats stay in
// vector registers while every tap is added, so each row is read once and the result written
// once. Built for AVX2 too where the machine has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void WeightedSum(float* __restrict out, const float* const* rows, const float* w, int taps,
                 std::size_t n) {
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    Floats8 a0 = {}, a1 = {}, a2 = {}, a3 = {};
    for (int k = 0; k < taps; ++k) {
      const float wk = w[k];
      const Floats8* r = reinterpret_cast<const Floats8*>(rows[k] + i);
      a0 += wk * r[0];
      a1 += wk * r[1];
      a2 += wk * r[2];
      a3 += wk * r[3];
    }
    Floats8* o = reinterpret_cast<Floats8*>(out + i);
    o[0] = a0;
    o[1] = a1;
    o[2] = a2;
    o[3] = a3;
  }
  for (; i + 8 <= n; i += 8) {
    Floats8 a = {};
    for (int k = 0; k < taps; ++k) a += w[k] * *reinterpret_cast<const Floats8*>(rows[k] + i);
    *reinterpret_cast<Floats8*>(out + i) = a;
  }
  for (; i < n; ++i) {
    float acc = 0;
    for (int k = 0; k < taps; ++k) acc += w[k] * rows[k][i];
    out[i] = acc;
  }
}

// Filters a picture of rows of `cols` pixels along its columns into t.first.size() rows: each
// result row is a weighted sum of whole source rows.
void FilterColumns(const Channels* in, int cols, const FilterTable& t, Channels* out) {
  const std::size_t len = std::size_t(cols) * 4;
  std::vector<const float*> rows(t.taps);
  for (std::size_t y = 0; y < t.first.size(); ++y) {
    for (int k = 0; k < t.taps; ++k) {
      rows[k] = reinterpret_cast<const float*>(in + (std::size_t(t.first[y]) + k) * cols);
    }
    WeightedSum(reinterpret_cast<float*>(out + y * cols), rows.data(), &t.weights[y * t.taps],
                t.taps, len);
  }
}

void Transpose(const Channels* in, int rows, int cols, Channels* out) {
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) out[std::size_t(x) * rows + y] = in[std::size_t(y) * cols + x];
  }
}

// One pixel from filtered channels: rounded, limited to 0..255, colours divided by alpha
// again after a premultiplied filter.
Pixel Store(Channels c, bool premultiplied) {
  const Channels zero = {0, 0, 0, 0}, top = {255, 255, 255, 255};
  if (premultiplied) {
    const float a = std::clamp(c[3], 0.0f, 255.0f);
    if (a < 0.5f) return 0;  // rounds to alpha 0
    const float k = 255.0f / a;
    c *= Channels{k, k, k, 1.0f};
  }
  c = c < zero ? zero : c;
  c = c > top ? top : c;
  const ChannelInts v = __builtin_convertvector(c + 0.5f, ChannelInts);
  return Pixel(v[0]) | Pixel(v[1]) << 8 | Pixel(v[2]) << 16 | Pixel(v[3]) << 24;
}

}  // namespace

// Both passes filter along columns, where whole rows are summed with one weight each; the
// picture is turned on its side between them.
Bitmap ResampleSpline36(const Bitmap& src, int width, int height) {
  if (width <= 0 || height <= 0 || src.Empty()) return {};
  if (width == src.Width() && height == src.Height()) {
    Bitmap same = src;
    same.ResetClip();
    return same;
  }
  const bool premultiply = src.HasAlpha();
  const auto table_x = CachedTable(src.Width(), width);
  const auto table_y = CachedTable(src.Height(), height);
  const int sw = src.Width();

  // Kept between calls: fresh buffers of these sizes would cost page faults every time.
  thread_local std::vector<Channels> source, tall, turned, result;
  source.resize(std::size_t(sw) * src.Height());
  tall.resize(std::size_t(sw) * height);
  turned.resize(tall.size());
  result.resize(std::size_t(width) * height);

  Load(src, premultiply, source.data());
  FilterColumns(source.data(), sw, *table_y, tall.data());        // sw x height
  Transpose(tall.data(), height, sw, turned.data());              // height x sw, on its side
  FilterColumns(turned.data(), height, *table_x, result.data());  // width rows of height

  Bitmap out(width, height);
  out.SetHasAlpha(src.HasAlpha());
  for (int y = 0; y < height; ++y) {
    Pixel* row = out.Row(y);
    for (int x = 0; x < width; ++x)
      row[x] = Store(result[std::size_t(x) * height + y], premultiply);
  }
  return out;
}

}  // namespace meldora
