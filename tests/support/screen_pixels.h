#pragma once
// Reading back the colours of a screen rendered off screen, for the screen tests.

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

namespace screen_pixels {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Brightness() const { return r + g + b; }
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline Rgb PixelAt(SDL_Surface* surface, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  Uint32 value = 0;
  std::memcpy(&value, static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, rgba->format, &r, &g, &b, &a);
  SDL_FreeSurface(rgba);
  return {r, g, b};
}

// The mean colour of the square of side 2 * half + 1 around a point.
inline Rgb MeanAround(SDL_Surface* surface, int x, int y, int half = 4) {
  Rgb sum;
  int count = 0;
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx) {
      const Rgb p = PixelAt(surface, x + dx, y + dy);
      sum.r += p.r, sum.g += p.g, sum.b += p.b;
      ++count;
    }
  }
  return {sum.r / count, sum.g / count, sum.b / count};
}

}  // namespace screen_pixels
