// Meldora: a four-seat rummy card game.
//
// For now the window shows a test picture drawn with every service of the platform layer
// (shapes, an inverted region, text in the program's four faces and in CJK, a picture from
// the program's own resources). The real start-up takes its place.
//
//   meldora                    opens the window; closing it quits
//   meldora --version          prints the version
//   meldora --frames N         quits by itself after N frames (for headless runs)
//   meldora --screenshot FILE  writes the picture as PNG: the presented frame when a
//                              window could be opened, else the composed picture
#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/pictures.h"
#include "platform/resources.h"

namespace meldora {
namespace {

constexpr int kWidth = 760, kHeight = 500;

Bitmap ComposeTestPicture() {
  Bitmap canvas(kWidth, kHeight, Rgb(0, 100, 0));
  // A card: 71 x 96 with rounded corners.
  FillRoundRect(canvas, 20, 20, 91, 116, 10, 10, Rgb(255, 255, 255));
  DrawRoundRect(canvas, 20, 20, 91, 116, 10, 10, Rgb(0, 0, 0));
  // An inverted region: a rounded rectangle and a rectangle, with a hole.
  Region region = Region::FromRoundRect(120, 20, 260, 116, 20, 20)
                      .Union(Region::FromRect({200, 60, 100, 40}))
                      .Difference(Region::FromRect({140, 40, 30, 30}));
  InvertRegion(canvas, region);
  // The program's own picture.
  auto picture = ProgramResources().LoadPicture(ResourceKind::RawData, "TestPicture");
  if (picture)
    BlitAlpha(canvas, 320, 20, picture.Value(), picture->Bounds());
  else
    std::fprintf(stderr, "meldora: %s\n", picture.Error().c_str());
  // Text in the four faces, and in Chinese, Japanese and Korean.
  int y = 140;
  for (const char* face : {"Comic Sans MS", "Arial", "Courier New", "Fixedsys"}) {
    DrawText(canvas, 20, y, {face, 24}, std::string(face) + ": Ivan Petrov 12,50 \u2665\u2666\u2663\u2660",
             Rgb(255, 255, 0));
    y += 40;
  }
  DrawText(canvas, 20, y, {"Comic Sans MS", 24}, "\u4e2d\u6587  \u65e5\u672c\u8a9e  \ud55c\uad6d\uc5b4",
           Rgb(255, 255, 255));
  return canvas;
}

bool WritePng(const Bitmap& picture, const std::filesystem::path& file) {
  auto png = EncodePng(picture);
  if (!png) {
    std::fprintf(stderr, "meldora: %s\n", png.Error().c_str());
    return false;
  }
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    if (!out) {
      std::fprintf(stderr, "meldora: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) std::fprintf(stderr, "meldora: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
  return !ec;
}

template <class T, void (*Free)(T*)>
struct SdlDeleter {
  void operator()(T* p) const { Free(p); }
};
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;

bool IsClose(const SDL_Event& event) {
  return event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Shows the picture until the window is closed, or for `frames` frames. Fills *presented
// with the first frame as the renderer drew it.
int RunWindow(const Bitmap& picture, std::optional<int> frames, Bitmap* presented) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr,
                 "meldora: cannot open a window: %s\n"
                 "Without a display, start it under a virtual one: xvfb-run -a build/bin/meldora\n",
                 SDL_GetError());
    return 1;
  }
  int status = 1;
  {
    WindowPtr window(SDL_CreateWindow("Meldora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0));
    RendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, 0) : nullptr);
    if (window && !renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    TexturePtr texture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                : nullptr);
    if (!texture) {
      std::fprintf(stderr, "meldora: cannot open a window: %s\n", SDL_GetError());
    } else {
      SDL_UpdateTexture(texture.get(), nullptr, picture.Data(), picture.Width() * 4);
      bool quit = false;
      for (int shown = 0; !quit && (!frames || shown < *frames); shown = frames ? shown + 1 : 1) {
        SDL_RenderClear(renderer.get());
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
        if (shown == 0 && presented) {
          presented->Resize(kWidth, kHeight);
          SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, presented->Data(), kWidth * 4);
        }
        SDL_RenderPresent(renderer.get());
        // Without a frame count, sleep until something happens; the picture never changes.
        SDL_Event event;
        if (frames) {
          while (SDL_PollEvent(&event)) quit = quit || IsClose(event);
        } else if (SDL_WaitEvent(&event)) {
          quit = IsClose(event);
        }
      }
      status = 0;
    }
  }
  SDL_Quit();
  return status;
}

int Usage() {
  std::fprintf(stderr, "usage: meldora [--version] [--frames N] [--screenshot FILE]\n");
  return 2;
}

int Main(int argc, char** argv) {
  std::optional<int> frames;
  std::optional<std::filesystem::path> screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--version") {
      std::printf("meldora %s\n", MELDORA_VERSION);
      return 0;
    }
    if (arg == "--frames" && i + 1 < argc) {
      std::string_view n = argv[++i];
      int value = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), value);
      if (ec != std::errc() || end != n.data() + n.size() || value < 1) return Usage();
      frames = value;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      return Usage();
    }
  }
  Bitmap picture = ComposeTestPicture();
  Bitmap presented;
  int status = RunWindow(picture, frames, screenshot ? &presented : nullptr);
  if (screenshot && !WritePng(presented.Empty() ? picture : presented, *screenshot)) return 1;
  return status;
}

}  // namespace
}  // namespace meldora

int main(int argc, char** argv) { return meldora::Main(argc, argv); }
