// Spline36 resampling: two one-dimensional passes with weights worked out once per size.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// One source row as four floats per pixel, colours weighted by alpha when it carries meaning.
void LoadRow(const Pixel* row, int n, bool premultiply, float* out) {
  for (int x = 0; x < n; ++x) {
    const Pixel p = row[x];
    const float a = float(AlphaOf(p));
    const float k = premultiply ? a / 255.0f : 1.0f;
    out[4 * x + 0] = float(BlueOf(p)) * k;
    out[4 * x + 1] = float(GreenOf(p)) * k;
    out[4 * x + 2] = float(RedOf(p)) * k;
    out[4 * x + 3] = a;
  }
}

void FilterRow(const float* in, const FilterTable& t, int dst, float* out) {
  const int taps = t.taps;
  for (int i = 0; i < dst; ++i) {
    const float* w = &t.weights[std::size_t(i) * taps];
    const float* s = in + 4 * t.first[i];
    float acc[4] = {0, 0, 0, 0};
    for (int k = 0; k < taps; ++k) {
      for (int c = 0; c < 4; ++c) acc[c] += w[k] * s[4 * k + c];
    }
    for (int c = 0; c < 4; ++c) out[4 * i + c] = acc[c];
  }
}

std::uint32_t ToByte(float v) {
  return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

void StoreRow(const float* in, int n, bool premultiplied, Pixel* out) {
  for (int x = 0; x < n; ++x) {
    const float* p = in + 4 * x;
    const std::uint32_t a = ToByte(p[3]);
    if (!premultiplied) {
      out[x] = Argb(a, ToByte(p[2]), ToByte(p[1]), ToByte(p[0]));
    } else if (a == 0) {
      out[x] = 0;
    } else {
      const float k = 255.0f / std::clamp(p[3], 0.5f, 255.0f);  // a >= 1 means p[3] >= 0.5
      out[x] = Argb(a, ToByte(p[2] * k), ToByte(p[1] * k), ToByte(p[0] * k));
    }
  }
}

}  // namespace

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
  const FilterTable& tx = *table_x;
  const FilterTable& ty = *table_y;

  // Horizontal pass into a float picture of the target width and the source height.
  std::vector<float> line(std::size_t(src.Width()) * 4);
  std::vector<float> mid(std::size_t(width) * 4 * src.Height());
  for (int y = 0; y < src.Height(); ++y) {
    LoadRow(src.Row(y), src.Width(), premultiply, line.data());
    FilterRow(line.data(), tx, width, &mid[std::size_t(y) * width * 4]);
  }

  // Vertical pass: whole rows at a time, which the compiler turns into vector code.
  Bitmap out(width, height);
  out.SetHasAlpha(src.HasAlpha());
  const std::size_t row_len = std::size_t(width) * 4;
  std::vector<float> acc(row_len);
  for (int y = 0; y < height; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const float* w = &ty.weights[std::size_t(y) * ty.taps];
    for (int k = 0; k < ty.taps; ++k) {
      const float wk = w[k];
      if (wk == 0) continue;
      const float* s = &mid[std::size_t(ty.first[y] + k) * row_len];
      for (std::size_t i = 0; i < row_len; ++i) acc[i] += wk * s[i];
    }
    StoreRow(acc.data(), width, premultiply, out.Row(y));
  }
  return out;
}

}  // namespace meldora
