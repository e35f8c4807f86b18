/*
 * Decodes the PNG image compiled into the program into a new SDL surface, using libpng's
 * simplified read API.
 */
#include "texeditor/platform/sdl/window_icon.h"

#include <png.h>

#include <cstddef>

extern const unsigned char texfab_window_icon_png[];
extern const std::size_t texfab_window_icon_png_size;

namespace texfab::platform {

SDL_Surface* NewWindowIcon() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, texfab_window_icon_png, texfab_window_icon_png_size) == 0) {
    return nullptr;
  }
  // Both formats mean bytes in R, G, B, A order on any endianness, so libpng can write straight
  // into the surface.
  image.format = PNG_FORMAT_RGBA;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                        static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    // Only this path needs the explicit free; png_image_finish_read releases the decoder state
    // itself, even on failure.
    png_image_free(&image);
    return nullptr;
  }
  if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace texfab::platform
