/*
 * Builds the frame's draw list once and plays it into two surfaces of the asked size, first with
 * batching and then without, and compares them pixel by pixel. Both passes share the list, scale
 * and offset, so a difference comes from the way of drawing and not from a scene that moved on.
 * The batching counts go back with the difference, so a caller can tell whether anything was
 * merged at all.
 */
#pragma once
// The current app's frame drawn twice on a software renderer, as the off-screen pictures are:
// once with sprites of one texture merged into geometry calls, once sprite by sprite.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/app.h"
#include "platform/draw_list.h"
#include "platform/sdl/sdl_drawer.h"

namespace screen_pixels {

struct BothWays {
  int64_t differingPixels = 0;
  int64_t batches = 0;        // geometry calls of the merged drawing
  int64_t mergedSprites = 0;  // sprites and rectangles they drew
  int64_t commands = 0;       // in the frame's draw list
};

inline BothWays DrawnBothWays(int width, int height) {
  platform::Backend& backend = platform::App::Current().backend();
  // At least 1, because both sizes are divisors below.
  const int screenWidth = std::max(1, backend.ScreenWidth());
  const int screenHeight = std::max(1, backend.ScreenHeight());
  const auto list = platform::BuildDrawList(screenWidth, screenHeight);
  // The smaller ratio keeps the whole screen in the picture, centred: a 1000x500 screen in a
  // 500x500 picture gives scale 0.5, a 500x250 frame and offset (0, 125).
  const float scale = std::min(static_cast<float>(width) / static_cast<float>(screenWidth),
                               static_cast<float>(height) / static_cast<float>(screenHeight));
  const platform::Vec2 frame{screenWidth * scale, screenHeight * scale};
  const platform::Vec2 offset{(static_cast<float>(width) - frame.x) / 2,
                              (static_cast<float>(height) - frame.y) / 2};
  BothWays result;
  result.commands = static_cast<int64_t>(list.size());
  using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  auto draw = [&](bool batching) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    {
      platform::SdlDrawer drawer(renderer);
      drawer.SetBatching(batching);
      drawer.Clear(platform::Color::Black());
      drawer.FillRect(offset, frame, platform::FrameBackground());
      drawer.Draw(list, scale, offset);
      // SDL queues render commands; the flush brings them into the surface before its pixels are
      // read.
      SDL_RenderFlush(renderer);
      if (batching) {
        result.batches = drawer.batchCount();
        result.mergedSprites = drawer.batchedSpriteCount();
      }
    }
    SDL_DestroyRenderer(renderer);
    return surface;
  };
  const SurfacePtr merged = draw(true), oneByOne = draw(false);
  for (int y = 0; y < height; ++y) {
    // Rows lie pitch bytes apart, which may be more than 4 * width.
    const auto* a = static_cast<const Uint8*>(merged->pixels) + y * merged->pitch;
    const auto* b = static_cast<const Uint8*>(oneByOne->pixels) + y * oneByOne->pitch;
    for (int x = 0; x < width; ++x) {
      result.differingPixels += std::memcmp(a + 4 * x, b + 4 * x, 4) != 0 ? 1 : 0;
    }
  }
  return result;
}

}  // namespace screen_pixels
