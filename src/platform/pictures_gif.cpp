// GIF through giflib's record-by-record interface, so that every frame's size is checked
// before its pixels are allocated. Writing builds one palette for all frames and, for opaque
// animations, stores each frame after the first as the rectangle that changed.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "platform/pictures.h"

namespace meldora {
namespace {

// ---------------------------------------------------------------- reading

constexpr int kNoDisposal = 0;  // the frame says nothing about what follows it

// The cursor that ReadFromMemory advances through the caller's bytes. Decode also reads pos to
// learn how many bytes giflib has not yet pulled, and pos never passes bytes.size() because every
// copy is clamped.
struct GifInput {
  ByteView bytes;
  std::size_t pos = 0;
};

// Copies at most the bytes left and returns that count, so a request past the end comes back
// short. A negative length counts as zero. For example, with 10 bytes left and length 64, it
// copies 10 and returns 10.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* in = static_cast<GifInput*>(gif->UserData);
  const std::size_t n =
      std::min<std::size_t>(std::size_t(std::max(length, 0)), in->bytes.size() - in->pos);
  std::memcpy(out, in->bytes.data() + in->pos, n);
  in->pos += n;
  return int(n);
}

// Lets unique_ptr close the reader on every return path of Decode. The close status is dropped
// because the result is already settled by then.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int err = 0;
    DGifCloseFile(gif, &err);
  }
};
using GifReaderPtr = std::unique_ptr<GifFileType, GifCloser>;

// Prefixes the library's message for the code, with a fallback when giflib has no text for it.
std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return std::string("GIF: ") + (text ? text : "damaged data");
}

// Reads one frame's rows (in interlaced order when the frame says so) through a buffer of one
// row, and hands each row to `row_done(y, row)`: the frame's own pixels are never held whole,
// so a huge frame on a small screen costs one row of memory, not its area.
template <class RowDone>
bool ReadFrameRows(GifFileType* gif, int w, int h, std::vector<GifPixelType>& row,
                   RowDone&& row_done) {
  // The one-row buffer is reused across frames, and assign resizes it to this frame's width.
  row.assign(std::size_t(w), 0);
  // Pulls the next line of the stream into the buffer and hands it over with the frame row it
  // belongs to.
  auto one = [&](int y) {
    if (DGifGetLine(gif, row.data(), w) == GIF_ERROR) return false;
    row_done(y, row.data());
    return true;
  };
  // Interlaced rows arrive in four passes, each starting at kStart and stepping by kStep. With h =
  // 10 the passes give rows 0,8 then 4 then 2,6 then 1,3,5,7,9, so each row comes exactly once.
  if (gif->Image.Interlace) {
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < h; y += kStep[pass])
        if (!one(y)) return false;
  } else {
    for (int y = 0; y < h; ++y)
      if (!one(y)) return false;
  }
  // Reached only when all h rows were read without error.
  return true;
}

// Reads the data blocks of an extension; the loop count comes from a NETSCAPE2.0 block.
bool ReadExtension(GifFileType* gif, GraphicsControlBlock& gcb, Animation& anim) {
  int code = 0;
  GifByteType* block = nullptr;
  // block[0] is the length of the first data block, and the bytes follow it.
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  // A graphics control block has 4 data bytes. Its disposal, delay and transparent index land in
  // gcb and apply to the next image.
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
    DGifExtensionToGCB(block[0], block + 1, &gcb);
  }
  // An application block whose 11-byte identifier is either of the two names marks the sub-block
  // that carries the loop count.
  bool looping = code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 &&
                 (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                  std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
  // Every remaining sub-block is drained until giflib reports none, so the stream is left at the
  // next record.
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    // The loop sub-block is id 1 followed by a little-endian 16-bit count. For example, bytes 03
    // 01 05 00 give loop_count 5. Only the first such sub-block is taken.
    if (looping && block && block[0] >= 3 && block[1] == 1) {
      anim.loop_count = block[2] | (block[3] << 8);
      looping = false;
    }
  }
  return true;
}

CodecResult<Animation> Decode(ByteView bytes) {
  using Result = CodecResult<Animation>;
  // Only the two GIF signatures reach giflib.
  if (bytes.size() < 6 ||
      (std::memcmp(bytes.data(), "GIF87a", 6) != 0 && std::memcmp(bytes.data(), "GIF89a", 6) != 0))
    return Result::Fail("not a GIF picture");
  GifInput input{bytes, 0};
  int err = 0;
  // input is declared before gif, so the reader is closed before the bytes cursor its callback
  // uses goes away.
  GifReaderPtr gif(DGifOpen(&input, ReadFromMemory, &err));
  if (!gif) return Result::Fail(GifError(err));
  // The logical screen size. Every frame is painted onto a canvas this size and stored as a whole
  // copy of it.
  const int W = gif->SWidth, H = gif->SHeight;
  if (W <= 0 || H <= 0) return Result::Fail("GIF: the picture has no pixels");
  // All size limits are checked before any pixel memory is allocated.
  if (W > kMaxPictureSide || H > kMaxPictureSide || std::int64_t(W) * H > kMaxPicturePixels)
    return Result::Fail("GIF: the picture is too large");

  // LZW codes stand for at most 4096 pixels each: a file far too short for its screen is
  // damaged, and is refused before the screen is allocated.
  if (std::int64_t(W) * H > std::int64_t(bytes.size()) * 4096)
    return Result::Fail("GIF: the picture ends too early");

  Animation anim;
  anim.width = W;
  anim.height = H;
  // The canvas carries the composited picture from frame to frame.
  Bitmap canvas(W, H, 0);  // fully transparent until a frame paints it
  // Holds the canvas as it was before a frame whose disposal asks for it to be restored
  // afterwards.
  Bitmap saved;
  // The state used when no control block comes before an image: no disposal, no user input, zero
  // delay and no transparent colour.
  GraphicsControlBlock gcb{kNoDisposal, false, 0, NO_TRANSPARENT_COLOR};
  std::vector<GifPixelType> row;
  std::string problem;
  // Set only by the frame-limit check. Any other problem still keeps the frames decoded before it.
  bool fatal = false;  // a problem that no frame count excuses

  // A break inside the switch only leaves the switch. Setting problem is what ends this loop, as
  // does the terminator record.
  for (bool done = false; !done && problem.empty();) {
    GifRecordType type;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      problem = GifError(gif->Error);
      break;
    }
    switch (type) {
      case IMAGE_DESC_RECORD_TYPE: {
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
          problem = GifError(gif->Error);
          break;
        }
        const GifImageDesc& d = gif->Image;
        // Each frame's size is checked on its own. A frame may still lie partly off the screen,
        // which the intersection below handles.
        if (d.Width <= 0 || d.Height <= 0 || d.Width > kMaxPictureSide ||
            d.Height > kMaxPictureSide) {
          problem = "GIF: a frame has a bad size";
          break;
        }
        // Counts each frame as a full screen, because each is stored as a whole canvas copy.
        if (std::int64_t(anim.frames.size() + 1) * W * H > kMaxAnimationPixels) {
          problem = "GIF: too many frames";
          fatal = true;
          break;
        }
        // Every frame is kept as a whole picture, however few bytes it takes: frames beyond
        // what the file's size could stand for end the animation, as a damaged tail does.
        if (std::int64_t(anim.frames.size() + 1) * W * H > std::int64_t(bytes.size()) * 4096) {
          problem = "GIF: more frames than the file holds";
          break;
        }
        // A frame larger than the pixel limit, or larger than the bytes left could hold
        // (an LZW code stands for at most 4096 pixels), is refused before it is decoded.
        const std::int64_t frame_area = std::int64_t(d.Width) * d.Height;
        if (frame_area > kMaxPicturePixels) {
          problem = "GIF: a frame is too large";
          break;
        }
        // bytes.size() - input.pos is what giflib has not yet pulled through ReadFromMemory.
        if (frame_area > std::int64_t(bytes.size() - input.pos) * 4096) {
          problem = "GIF: the picture ends too early";
          break;
        }
        // A frame's local colour table takes precedence over the global one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map) {
          problem = "GIF: a frame has no colour table";
          break;
        }
        // Only the part of the frame on the screen is painted.
        const Rect area = Rect{d.Left, d.Top, d.Width, d.Height}.Intersect(canvas.Bounds());
        // The copy is taken before painting, so a restore returns to the canvas as it was before
        // this frame.
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
        const bool read =
            ReadFrameRows(gif.get(), d.Width, d.Height, row, [&](int fy, const GifPixelType* src) {
              const int y = d.Top + fy;
              if (y < area.y || y >= area.Bottom()) return;
              Pixel* out = canvas.Row(y);
              for (int x = area.x; x < area.Right(); ++x) {
                const int index = src[x - d.Left];
                // The transparent index, and any index past the table, leave the canvas pixel as
                // it was.
                if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                out[x] = Rgb(c.Red, c.Green, c.Blue);
              }
            });
        if (!read) {
          problem = GifError(gif->Error);
          break;
        }
        // The frame is stored after painting but before disposal. The delay is converted from
        // hundredths of a second to milliseconds, so DelayTime 7 becomes 70 ms.
        anim.frames.push_back({canvas, gcb.DelayTime * 10});
        // Background disposal clears only this frame's on-screen area to transparent zero, ready
        // for the next frame.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
          for (int y = area.y; y < area.Bottom(); ++y)
            std::fill_n(canvas.Row(y) + area.x, area.w, Pixel(0));
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS && !saved.Empty()) {
          canvas = std::move(saved);
          saved = Bitmap();
        }
        // Reset so that a control block affects only the single image that follows it.
        gcb = GraphicsControlBlock{kNoDisposal, false, 0, NO_TRANSPARENT_COLOR};
        break;
      }
      case EXTENSION_RECORD_TYPE:
        if (!ReadExtension(gif.get(), gcb, anim)) problem = GifError(gif->Error);
        break;
      case TERMINATE_RECORD_TYPE:
        done = true;
        break;
      // Comment and other records are skipped.
      default:
        break;
    }
  }
  // A damaged tail loses only the frames it damaged, as viewers show such files.
  if (anim.frames.empty())
    return Result::Fail(problem.empty() ? "GIF: the picture has no frames" : problem);
  // The frame limit refuses the file even when some frames were decoded.
  if (fatal) return Result::Fail(problem);

  // The alpha scan stops at the first pixel that is not fully opaque in any frame. All frames then
  // get the same flag.
  bool alpha = false;
  for (const auto& f : anim.frames) {
    const Pixel* p = f.bitmap.Data();
    for (std::size_t i = 0, n = std::size_t(W) * H; i < n && !alpha; ++i)
      alpha = AlphaOf(p[i]) != 0xFF;
    if (alpha) break;
  }
  for (auto& f : anim.frames) f.bitmap.SetHasAlpha(alpha);
  return anim;
}

// ---------------------------------------------------------------- writing

// The colours of all frames, mapped to at most `limit` palette entries.
class Palette {
 public:
  // The palette entries. A colour's position in this vector is its GIF index.
  std::vector<Pixel> colours;

  // Uses an exact palette when the distinct colours fit in limit, and median cut otherwise. limit
  // must be 256 or less so every index fits in a byte.
  void Build(const std::vector<const Bitmap*>& frames, int W, int H, int limit, bool transparency) {
    if (TryExact(frames, W, H, limit, transparency)) return;
    MedianCut(frames, W, H, limit, transparency);
  }

  // In exact mode the colour must have been offered through ForEachOpaque during Build, or at()
  // throws out_of_range. The last lookup is cached for runs of one colour. In median mode the
  // colour's 15-bit bin selects its box's entry.
  std::uint8_t Index(Pixel p) {
    const Pixel rgb = RgbPart(p);
    if (exact_) {
      if (rgb != last_ || !have_last_) {
        last_ = rgb;
        have_last_ = true;
        last_index_ = exact_map_.at(rgb);
      }
      return last_index_;
    }
    return bin_index_[Bin(rgb)];
  }

 private:
  // Keeps the top 5 bits of each channel in a 15-bit bin. For example, red 255, green 8, blue 0
  // give (31<<10)|(1<<5)|0 = 31776.
  static int Bin(Pixel rgb) {
    return ((RedOf(rgb) >> 3) << 10) | ((GreenOf(rgb) >> 3) << 5) | (BlueOf(rgb) >> 3);
  }

  // Visits the RGB part of every pixel that will get a palette index, in row order. With
  // transparency, pixels with alpha below 128 are skipped, because Encode writes them as the
  // transparent index.
  template <class F>
  static void ForEachOpaque(const std::vector<const Bitmap*>& frames, int W, int H,
                            bool transparency, F&& f) {
    for (const Bitmap* b : frames) {
      const int w = std::min(W, b->Width()), h = std::min(H, b->Height());
      const bool see_alpha = transparency && b->HasAlpha();
      for (int y = 0; y < h; ++y) {
        const Pixel* row = b->Row(y);
        for (int x = 0; x < w; ++x)
          if (!see_alpha || AlphaOf(row[x]) >= 128) f(RgbPart(row[x]));
      }
      // Black is offered once for a frame smaller than the screen, so the black fill Encode uses
      // there has an entry.
      if (w < W || h < H) f(Pixel(0));  // the uncovered part is black
    }
  }

  // Assigns indices in first-seen order and skips a repeat of the previous colour without a map
  // lookup. Building fails as soon as a colour beyond the limit appears; with limit 255, the 256th
  // distinct colour ends it.
  bool TryExact(const std::vector<const Bitmap*>& frames, int W, int H, int limit,
                bool transparency) {
    std::unordered_map<Pixel, std::uint8_t> seen;
    bool fits = true;
    Pixel last = 0;
    bool have = false;
    ForEachOpaque(frames, W, H, transparency, [&](Pixel rgb) {
      if (!fits || (have && rgb == last)) return;
      last = rgb;
      have = true;
      if (seen.count(rgb)) return;
      if (int(seen.size()) >= limit) {
        fits = false;
        return;
      }
      seen.emplace(rgb, std::uint8_t(seen.size()));
    });
    if (!fits) return false;
    // Rebuilt from the map's values, so colours[i] is the colour whose index is i.
    colours.assign(seen.size(), 0);
    for (const auto& [rgb, index] : seen) colours[index] = rgb;
    exact_map_ = std::move(seen);
    exact_ = true;
    return true;
  }

  // A contiguous range of bins_ with each channel's 5-bit minimum and maximum and the pixel total
  // in that range.
  struct Box {
    int begin = 0, end = 0;  // a range of bins_
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    std::uint64_t count = 0;
    // Channels 0, 1 and 2 are red, green and blue. A tie goes to the lower channel.
    int Widest() const {
      int c = 0;
      for (int i = 1; i < 3; ++i)
        if (hi[i] - lo[i] > hi[c] - lo[c]) c = i;
      return c;
    }
    int Range() const { return hi[Widest()] - lo[Widest()]; }
  };

  // The inverse of Bin: c = 0 shifts by 10 for red, 1 by 5 for green, 2 by 0 for blue.
  static int Channel(int bin, int c) { return (bin >> (10 - 5 * c)) & 31; }

  // Recomputes the bounds and count from scratch, since a split changes the box's range.
  void Measure(Box& box) const {
    box.count = 0;
    for (int c = 0; c < 3; ++c) box.lo[c] = 31, box.hi[c] = 0;
    for (int i = box.begin; i < box.end; ++i) {
      box.count += count_[bins_[i]];
      for (int c = 0; c < 3; ++c) {
        box.lo[c] = std::min(box.lo[c], Channel(bins_[i], c));
        box.hi[c] = std::max(box.hi[c], Channel(bins_[i], c));
      }
    }
  }

  void MedianCut(const std::vector<const Bitmap*>& frames, int W, int H, int limit,
                 bool transparency) {
    // Per-bin pixel counts and channel sums, so each box's colour can be a pixel-weighted mean.
    count_.assign(32768, 0);
    sum_.assign(32768 * 3, 0);
    ForEachOpaque(frames, W, H, transparency, [&](Pixel rgb) {
      const int b = Bin(rgb);
      ++count_[b];
      sum_[b * 3] += RedOf(rgb);
      sum_[b * 3 + 1] += GreenOf(rgb);
      sum_[b * 3 + 2] += BlueOf(rgb);
    });
    // Only non-empty bins enter bins_, in ascending bin order.
    for (int b = 0; b < 32768; ++b)
      if (count_[b]) bins_.push_back(b);
    std::vector<Box> boxes(1);
    boxes[0].end = int(bins_.size());
    Measure(boxes[0]);
    // Stops at limit boxes, or earlier when no box holds more than one bin.
    while (int(boxes.size()) < limit) {
      // Split the box with the widest colour range at the median of its pixels.
      int pick = -1;
      // Only boxes with more than one bin can be split. The widest range wins, and the first such
      // box wins a tie.
      for (int i = 0; i < int(boxes.size()); ++i)
        if (boxes[i].end - boxes[i].begin > 1 &&
            (pick < 0 || boxes[i].Range() > boxes[pick].Range()))
          pick = i;
      if (pick < 0) break;
      Box& box = boxes[pick];
      const int c = box.Widest();
      // Sorting only this box's range of bins_ leaves the other boxes' ranges intact.
      std::sort(bins_.begin() + box.begin, bins_.begin() + box.end,
                [&](int a, int b) { return Channel(a, c) < Channel(b, c); });
      // The cut goes where the running count first reaches half, but at least one bin stays on
      // each side. For example, counts 5,1,1,1 make half 4, and the first bin alone already
      // reaches it, so cut = begin + 1.
      std::uint64_t half = box.count / 2, run = 0;
      int cut = box.begin + 1;
      for (int i = box.begin; i < box.end - 1; ++i) {
        run += count_[bins_[i]];
        cut = i + 1;
        if (run >= half) break;
      }
      // box refers into boxes, so it is measured before push_back, which may reallocate the
      // vector.
      Box upper;
      upper.begin = cut;
      upper.end = box.end;
      box.end = cut;
      Measure(box);
      Measure(upper);
      boxes.push_back(upper);
    }
    // Each bin maps to its box's index, and each entry is the rounded mean of its pixels. For
    // example, a red sum of 7 over 2 pixels gives (7 + 1) / 2 = 4.
    bin_index_.assign(32768, 0);
    colours.clear();
    for (const Box& box : boxes) {
      std::uint64_t n = 0, r = 0, g = 0, b = 0;
      for (int i = box.begin; i < box.end; ++i) {
        const int bin = bins_[i];
        n += count_[bin];
        r += sum_[bin * 3];
        g += sum_[bin * 3 + 1];
        b += sum_[bin * 3 + 2];
        bin_index_[bin] = std::uint8_t(colours.size());
      }
      // Guards the division.
      if (n == 0) n = 1;
      colours.push_back(Rgb(std::uint8_t((r + n / 2) / n), std::uint8_t((g + n / 2) / n),
                            std::uint8_t((b + n / 2) / n)));
    }
  }

  // Selects which of the two lookups Index uses.
  bool exact_ = false;
  std::unordered_map<Pixel, std::uint8_t> exact_map_;
  // last_, have_last_ and last_index_ cache Index's most recent exact-map lookup.
  Pixel last_ = 0;
  bool have_last_ = false;
  std::uint8_t last_index_ = 0;
  // count_, sum_ and bins_ are median-cut working data, and bin_index_ maps each of the 32768 bins
  // to a palette index.
  std::vector<std::uint32_t> count_;
  std::vector<std::uint64_t> sum_;
  std::vector<int> bins_;
  std::vector<std::uint8_t> bin_index_;
};

// An allocation failure is reported to giflib as a zero-length write, so no exception crosses the
// C library's frames.
int WriteToMemory(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return length;
}

// Closes the writer on the early-return paths of Encode.
struct GifWriterCloser {
  void operator()(GifFileType* gif) const {
    int err = 0;
    EGifCloseFile(gif, &err);
  }
};
struct MapFree {
  void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};

CodecResult<Bytes> Encode(const Animation& anim) {
  using Result = CodecResult<Bytes>;
  const int W = anim.width, H = anim.height;
  // GIF stores the screen size in 16-bit fields.
  if (W <= 0 || H <= 0 || W > 65535 || H > 65535 || std::int64_t(W) * H > kMaxPicturePixels)
    return Result::Fail("GIF: bad picture size");
  if (anim.frames.empty()) return Result::Fail("GIF: no frames to write");

  std::vector<const Bitmap*> frames;
  bool transparency = false;
  // Transparency is used only when a frame flagged with alpha has a pixel on screen with alpha
  // below 128. This is the same threshold the palette and the pixel loop use.
  for (const auto& f : anim.frames) {
    frames.push_back(&f.bitmap);
    if (f.bitmap.HasAlpha() && !transparency) {
      const Bitmap& b = f.bitmap;
      for (int y = 0; y < std::min(H, b.Height()) && !transparency; ++y)
        for (int x = 0; x < std::min(W, b.Width()); ++x)
          if (AlphaOf(b.Row(y)[x]) < 128) {
            transparency = true;
            break;
          }
    }
  }
  Palette palette;
  // One index is reserved for the transparent colour.
  const int limit = transparency ? 255 : 256;
  palette.Build(frames, W, H, limit, transparency);
  // The transparent index is the slot just after the palette's colours.
  const int transparent_index = transparency ? int(palette.colours.size()) : NO_TRANSPARENT_COLOR;
  const int used = int(palette.colours.size()) + (transparency ? 1 : 0);
  // The colour table size is the smallest power of two, at least 2, that holds every used index.
  // For example, 100 used entries give 128.
  int table = 2;
  while (table < used) table *= 2;
  std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(table, nullptr));
  if (!map) return Result::Fail("GIF: out of memory");
  // Entries past the palette, including the transparent slot, are set to black.
  for (int i = 0; i < table; ++i) map->Colors[i] = GifColorType{0, 0, 0};
  for (std::size_t i = 0; i < palette.colours.size(); ++i) {
    const Pixel c = palette.colours[i];
    map->Colors[i] = GifColorType{RedOf(c), GreenOf(c), BlueOf(c)};
  }

  Bytes out;
  int err = 0;
  std::unique_ptr<GifFileType, GifWriterCloser> gif(EGifOpen(&out, WriteToMemory, &err));
  if (!gif) return Result::Fail(GifError(err));
  // Selects GIF89a, which the extensions written below need.
  EGifSetGifVersion(gif.get(), true);
  if (EGifPutScreenDesc(gif.get(), W, H, 8, 0, map.get()) == GIF_ERROR)
    return Result::Fail(GifError(gif->Error));
  // The application block makes viewers loop. The count is clamped to 16 bits and written
  // little-endian, so 300 gives bytes 0x2C, 0x01.
  const GifByteType loop_name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  const int loops = std::clamp(anim.loop_count, 0, 65535);
  const GifByteType loop_data[] = {1, GifByteType(loops & 0xFF), GifByteType(loops >> 8)};
  if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif.get(), 11, loop_name) == GIF_ERROR ||
      EGifPutExtensionBlock(gif.get(), 3, loop_data) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
    return Result::Fail(GifError(gif->Error));

  // current holds this frame's palette indices for the whole screen. previous holds the frame
  // before it and is empty until the first frame is done.
  std::vector<GifPixelType> current(std::size_t(W) * H), previous;
  for (std::size_t f = 0; f < anim.frames.size(); ++f) {
    const Bitmap& b = anim.frames[f].bitmap;
    const bool see_alpha = transparency && b.HasAlpha();
    for (int y = 0; y < H; ++y) {
      GifPixelType* row = &current[std::size_t(y) * W];
      for (int x = 0; x < W; ++x) {
        if (x >= b.Width() || y >= b.Height()) {
          // Screen pixels beyond the frame's bitmap become transparent, or black when transparency
          // is off.
          row[x] = transparency ? GifPixelType(transparent_index) : palette.Index(Rgb(0, 0, 0));
          continue;
        }
        const Pixel p = b.Row(y)[x];
        // The 128 threshold matches ForEachOpaque, so every colour passed to Index was seen during
        // Build.
        row[x] = see_alpha && AlphaOf(p) < 128 ? GifPixelType(transparent_index) : palette.Index(p);
      }
    }
    // Opaque animations store only the rectangle that changed since the frame before.
    Rect area{0, 0, W, H};
    // Diffing is used only without transparency: with DISPOSE_DO_NOT the previous frame stays on
    // screen, so pixels outside the rectangle still show correctly.
    if (!transparency && !previous.empty()) {
      int x0 = W, y0 = H, x1 = -1, y1 = -1;
      for (int y = 0; y < H; ++y) {
        const std::size_t at = std::size_t(y) * W;
        // GifPixelType is one byte, so W bytes compare a whole row.
        if (std::memcmp(&current[at], &previous[at], W) == 0) continue;
        y0 = std::min(y0, y);
        y1 = y;
        for (int x = 0; x < W; ++x)
          if (current[at + x] != previous[at + x]) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
          }
      }
      // An identical frame still writes a 1 x 1 rectangle, so the frame and its delay are kept.
      area = x1 < 0 ? Rect{0, 0, 1, 1} : Rect::FromEdges(x0, y0, x1 + 1, y1 + 1);
    }
    // Transparent animations clear each frame after showing it, since each is written whole. The
    // delay rounds milliseconds to the nearest hundredth, so 125 ms becomes 13.
    GraphicsControlBlock gcb{transparency ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT, false,
                             std::clamp((anim.frames[f].delay_ms + 5) / 10, 0, 65535),
                             transparent_index};
    GifByteType ext[4];
    const std::size_t ext_len = EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(ext_len), ext) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), area.x, area.y, area.w, area.h, false, nullptr) == GIF_ERROR)
      return Result::Fail(GifError(gif->Error));
    // Each row of the rectangle is taken from the full-screen buffer at offset area.x.
    for (int y = area.y; y < area.Bottom(); ++y)
      if (EGifPutLine(gif.get(), &current[std::size_t(y) * W + area.x], area.w) == GIF_ERROR)
        return Result::Fail(GifError(gif->Error));
    // After the swap, current is the old previous buffer (empty the first time). The resize sizes
    // it, and the next frame overwrites every index.
    std::swap(previous, current);
    current.resize(std::size_t(W) * H);
  }
  // Released first so the closer does not close the file a second time. Closing writes the last
  // bytes into out, so out is returned only after it.
  GifFileType* raw = gif.release();
  if (EGifCloseFile(raw, &err) == GIF_ERROR) return Result::Fail(GifError(err));
  return out;
}

}  // namespace

// Allocation failures from the canvas, frame copies and vectors become an error result.
CodecResult<Animation> DecodeGif(ByteView bytes) {
  try {
    return Decode(bytes);
  } catch (const std::bad_alloc&) {
    return CodecResult<Animation>::Fail("GIF: out of memory");
  }
}

CodecResult<Bytes> EncodeGif(const Animation& animation) {
  try {
    return Encode(animation);
  } catch (const std::bad_alloc&) {
    return CodecResult<Bytes>::Fail("GIF: out of memory");
  }
}

}  // namespace meldora
