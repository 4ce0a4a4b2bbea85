#pragma once
// Owning handles for every SDL, SDL_ttf and SDL_mixer object the program holds. Each is a
// unique_ptr whose deleter is the library's own free function, so an object is freed exactly
// once, also when a constructor throws half-way; no other file frees one of these by hand.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace meldora {

namespace sdl_detail {

// Calls Free on a non-null pointer (unique_ptr never passes null to its deleter).
template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* p) const noexcept {
    Free(p);
  }
};

}  // namespace sdl_detail

using WindowHandle = std::unique_ptr<SDL_Window, sdl_detail::Deleter<&SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, sdl_detail::Deleter<&SDL_DestroyRenderer>>;
using TextureHandle = std::unique_ptr<SDL_Texture, sdl_detail::Deleter<&SDL_DestroyTexture>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, sdl_detail::Deleter<&SDL_FreeSurface>>;
using CursorHandle = std::unique_ptr<SDL_Cursor, sdl_detail::Deleter<&SDL_FreeCursor>>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, sdl_detail::Deleter<&Mix_FreeChunk>>;
using MusicHandle = std::unique_ptr<Mix_Music, sdl_detail::Deleter<&Mix_FreeMusic>>;
using FontHandle = std::unique_ptr<TTF_Font, sdl_detail::Deleter<&TTF_CloseFont>>;

}  // namespace meldora
