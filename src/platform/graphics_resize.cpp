// The bilinear picture resize, computed in exact integer fractions.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace meldora {

namespace {

// Where target coordinate i falls in the source: x = i * (s - 1) / t as a whole part and a
// remainder over t.
struct Sample {
  int whole = 0;
  std::int64_t frac = 0;  // numerator over the target size
};

std::vector<Sample> Samples(int source, int target) {
  std::vector<Sample> out(target);
  for (int i = 0; i < target; ++i) {
    const std::int64_t n = std::int64_t(i) * (source - 1);
    out[i] = {static_cast<int>(n / target), n % target};
  }
  return out;
}

}  // namespace

std::string ResizePicture(Bitmap& picture, ColourFormat format, int width, int height) {
  if (picture.Width() <= 1 || picture.Height() <= 1 || width <= 1 || height <= 1) return {};
  if (format != ColourFormat::Rgb && format != ColourFormat::RgbAlpha) {
    return kResizeFormatError;
  }
  // The sampling rule below would shift a picture resized to its own size by a fraction of a
  // pixel; such a resize changes nothing.
  if (width == picture.Width() && height == picture.Height()) return {};
  const std::vector<Sample> xs = Samples(picture.Width(), width);
  const std::vector<Sample> ys = Samples(picture.Height(), height);
  // The blend is v / den with v a whole number up to 255 * den; doubles hold v exactly. It is
  // rounded as floor((v + den / 2) / den) through a multiplication with the reciprocal: the
  // quotient is either a whole number or at least 1 / (2 * den) below one, so a quarter of
  // 1 / den added to it absorbs the reciprocal's tiny error without crossing a whole number.
  const double tw = width, th = height, den = tw * th;
  const double bias = den / 2 + 0.25, inverse = 1 / den;

  Bitmap out(width, height);
  out.SetHasAlpha(picture.HasAlpha());
  for (int y = 0; y < height; ++y) {
    // x * (sw - 1) / width stays below sw - 1, so the pixel right of and below a sample
    // always exists.
    const Pixel* r0 = picture.Row(ys[y].whole);
    const Pixel* r1 = picture.Row(ys[y].whole + 1);
    const double wy1 = double(ys[y].frac), wy0 = th - wy1;
    Pixel* o = out.Row(y);
    for (int x = 0; x < width; ++x) {
      const int sx = xs[x].whole;
      const double wx1 = double(xs[x].frac), wx0 = tw - wx1;
      const Pixel p00 = r0[sx], p10 = r0[sx + 1], p01 = r1[sx], p11 = r1[sx + 1];
      Pixel result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        auto c = [shift](Pixel p) { return double((p >> shift) & 0xFF); };
        const double v = (c(p00) * wx0 + c(p10) * wx1) * wy0 + (c(p01) * wx0 + c(p11) * wx1) * wy1;
        result |= static_cast<Pixel>((v + bias) * inverse) << shift;
      }
      o[x] = result;
    }
  }
  picture = std::move(out);
  return {};
}

}  // namespace meldora
