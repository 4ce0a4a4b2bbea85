// Readers given a header that promises far more than the bytes behind it: each refuses the
// input, and no single allocation made while reading it is larger than the input could back.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "module_writer.h"
#include "platform/pictures.h"
#include "platform/resources.h"

#if defined(__SANITIZE_ADDRESS__)
#define MELDORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MELDORA_ASAN 1
#endif
#endif

namespace {
std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};
std::atomic<std::size_t> g_total{0};

void Note(std::size_t size) {
  if (!g_watching.load(std::memory_order_relaxed)) return;
  g_total += size;
  std::size_t seen = g_largest.load(std::memory_order_relaxed);
  while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
  }
}
}  // namespace

#ifdef MELDORA_ASAN
// Under the address sanitizer its allocator reports every allocation, the C libraries' too.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
void OnMalloc(const volatile void*, std::size_t size) {
  Note(size);
}
void OnFree(const volatile void*) {}
const int g_hooks = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace
#else
// Without it, the program's own allocations are counted through a replaced operator new.
void* operator new(std::size_t size) {
  Note(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace meldora {
namespace {

// The largest single allocation made while `f` runs.
std::size_t LargestAllocation(const std::function<void()>& f) {
  g_largest = 0;
  g_total = 0;
  g_watching = true;
  f();
  g_watching = false;
  return g_largest;
}

Bytes Gif(int screen_w, int screen_h, int frame_w, int frame_h) {
  auto u16 = [](Bytes& b, int v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
  };
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  u16(b, screen_w);
  u16(b, screen_h);
  for (int v : {0x80, 0, 0, 0, 0, 0, 255, 255, 255}) b.push_back(std::uint8_t(v));  // 2 colours
  b.push_back(0x2C);
  u16(b, 0);
  u16(b, 0);
  u16(b, frame_w);
  u16(b, frame_h);
  for (int v : {0, 2, 2, 0x4C, 0x01, 0, 0x3B}) b.push_back(std::uint8_t(v));  // a few LZW codes
  return b;
}

Bytes PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
  Bytes chunk = {'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i) chunk.push_back(std::uint8_t(v >> (8 * i)));
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  b.insert(b.end(), chunk.begin(), chunk.end());
  const std::uint32_t crc = crc32(0, chunk.data(), unsigned(chunk.size()));
  for (int i = 3; i >= 0; --i) b.push_back(std::uint8_t(crc >> (8 * i)));
  return b;
}

// A small JPEG whose frame header says 8000 x 8000.
Bytes JpegClaiming8000() {
  Bytes b = EncodeJpeg(Bitmap(8, 8, Rgb(1, 2, 3))).Value();
  for (std::size_t i = 0; i + 8 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = b[i + 7] = 0x1F;  // 0x1F40 = 8000
      b[i + 6] = b[i + 8] = 0x40;
      break;
    }
  return b;
}

// A 24-bit BMP header for 8000 x 8000 with a few bytes of pixels, and its run-length twin.
Bytes BmpClaiming8000(std::uint32_t compression) {
  Bytes b(54, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put32(10, compression ? 54 + 1024 : 54);
  put32(14, 40);
  put32(18, 8000);
  put32(22, 8000);
  b[26] = 1;
  b[28] = compression ? 8 : 24;
  put32(30, compression);
  if (compression) b.resize(54 + 1024, 0x40);  // a palette
  for (int i = 0; i < 64; ++i) b.push_back(0);
  return b;
}

// A module with one small deflated entry whose headers (local and central) are patched to
// claim `unpacked` bytes, and `packed` bytes of packed data unless it is 0.
Bytes LyingModule(std::uint32_t packed, std::uint32_t unpacked) {
  Bytes module = BuildResourceModule({{"RCDATA/Big", Bytes(4096, 'x')}}).Value();
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) module[at + i] = std::uint8_t(v >> (8 * i));
  };
  for (std::size_t i = 0; i + 30 < module.size(); ++i) {
    for (auto [signature, sizes] : {std::pair{"PK\3\4", 18}, std::pair{"PK\1\2", 20}}) {
      if (std::memcmp(&module[i], signature, 4) != 0) continue;
      if (packed) put32(i + sizes, packed);
      put32(i + sizes + 4, unpacked);
    }
  }
  return module;
}

std::string ReadEntry(const Bytes& module) {
  auto m = ResourceModule::OpenStatic(module);
  if (!m) return m.Error();
  auto bytes = m->Read(ResourceKind::RawData, "Big");
  return bytes ? std::string() : bytes.Error();
}

TEST(ReaderAllocations, HeadersPromisingMoreThanTheBytesAreRefusedBeforeAllocating) {
  auto error_of = [](auto result) { return result ? std::string() : result.Error(); };
  struct Case {
    const char* label;
    Bytes input;
    std::function<std::string(const Bytes&)> read;
  } cases[] = {
      // 35 bytes: a 1 x 1 screen with one 16384 x 16384 frame
      {"gif frame over the pixel limit", Gif(1, 1, 16384, 16384),
       [&](const Bytes& b) { return error_of(DecodeGif(b)); }},
      {"gif frame within the limit, not backed by its bytes", Gif(1, 1, 8192, 8192),
       [&](const Bytes& b) { return error_of(DecodeGif(b)); }},
      {"png header without data", PngHeaderOnly(8000, 8000),
       [&](const Bytes& b) { return error_of(DecodePng(b)); }},
      {"jpeg frame header larger than its data", JpegClaiming8000(),
       [&](const Bytes& b) { return error_of(DecodeJpeg(b)); }},
      {"bmp header larger than its pixels", BmpClaiming8000(0),
       [&](const Bytes& b) { return error_of(DecodeBmp(b)); }},
      {"bmp run-length header larger than its runs", BmpClaiming8000(1),
       [&](const Bytes& b) { return error_of(DecodeBmp(b)); }},
      // (libzip refuses this one when the module is opened)
      {"resource entry packed beyond the module", LyingModule(200'000'000, 250'000'000), ReadEntry},
      {"resource entry unpacking past the deflate ratio", LyingModule(0, 250'000'000), ReadEntry},
  };
  for (const auto& c : cases) {
    ASSERT_LT(c.input.size(), 2048u) << c.label;
    std::string error;
    const std::size_t largest = LargestAllocation([&] { error = c.read(c.input); });
    EXPECT_NE(error, "") << c.label;
    EXPECT_LT(largest, 1024u * 1024) << c.label;
  }
}

// A large screen is allowed by the file's size, but each frame is kept whole: a few bytes per
// tiny frame must not make the reader keep a full screen for each.
TEST(ReaderAllocations, GifTinyFramesOnALargeScreenStopWhereTheBytesEnd) {
  Bytes gif = Gif(1024, 1024, 1, 1);
  gif.pop_back();                                  // the trailer
  const Bytes frame(gif.begin() + 19, gif.end());  // image descriptor and data of a 1 x 1 frame
  for (int i = 0; i < 40; ++i) gif.insert(gif.end(), frame.begin(), frame.end());
  gif.push_back(0x3B);
  ASSERT_GE(std::int64_t(gif.size()) * 4096, 1024 * 1024);  // the screen itself is backed
  CodecResult<Animation> anim = Animation{};
  LargestAllocation([&] { anim = DecodeGif(gif); });
  ASSERT_TRUE(anim) << anim.Error();
  EXPECT_LE(std::int64_t(anim->frames.size()) * 1024 * 1024, std::int64_t(gif.size()) * 4096);
  EXPECT_GE(anim->frames.size(), 1u);
  EXPECT_LT(g_total.load(), 64u * 1024 * 1024);  // 41 frames would hold 172 MB
}

// A frame larger than the screen is read row by row and clipped to the screen.
TEST(ReaderAllocations, GifFrameLargerThanTheScreenIsClipped) {
  Bitmap wide(600, 3, Rgb(10, 20, 30));
  wide.Set(1, 1, Rgb(200, 0, 0));
  Bytes gif = EncodeGif({600, 3, 0, {{wide, 10}}}).Value();
  gif[6] = 4, gif[7] = 0, gif[8] = 2, gif[9] = 0;  // the screen: 4 x 2
  auto anim = DecodeGif(gif);
  ASSERT_TRUE(anim) << anim.Error();
  ASSERT_EQ(anim->frames.size(), 1u);
  const Bitmap& shown = anim->frames[0].bitmap;
  ASSERT_EQ(shown.Width(), 4);
  ASSERT_EQ(shown.Height(), 2);
  EXPECT_EQ(shown.Get(1, 1), Rgb(200, 0, 0));
  EXPECT_EQ(shown.Get(3, 1), Rgb(10, 20, 30));
}

}  // namespace
}  // namespace meldora
