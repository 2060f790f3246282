#pragma once
// Helpers for the SDL backend tests: a temporary assets folder, a software-rendered picture to
// draw on and read pixels from, and PNG reading.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/paths.h"
#include "platform/sdl/sdl_drawer.h"

namespace sdl_test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba PixelOf(SDL_Surface* surface, int x, int y) {
  Rgba out;
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return out;
  SDL_LockSurface(surface);
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  const int bytes = surface->format->BytesPerPixel;
  Uint32 value = 0;
  std::memcpy(&value, row + x * bytes, static_cast<size_t>(bytes));
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
  SDL_UnlockSurface(surface);
  return {r, g, b, a};
}

inline bool Near(Rgba p, int r, int g, int b, int tolerance = 6) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

inline int CountPixels(SDL_Surface* surface, SDL_Rect area, const std::function<bool(Rgba)>& test) {
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) count += test(PixelOf(surface, x, y)) ? 1 : 0;
  }
  return count;
}

// The bounding box of the pixels that pass the test; w == 0 when none does.
inline SDL_Rect Extent(SDL_Surface* surface, const std::function<bool(Rgba)>& test) {
  int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (!test(PixelOf(surface, x, y))) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {0, 0, 0, 0};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline SurfacePtr LoadPng(const std::filesystem::path& file) {
  return SurfacePtr(IMG_Load(file.c_str()));
}

// A black picture with a software renderer and a drawer on it.
class Picture {
 public:
  Picture(int width, int height) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    drawer_ = std::make_unique<platform::SdlDrawer>(renderer_);
    drawer_->Clear(platform::Color::Black());
  }
  ~Picture() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
  }
  platform::SdlDrawer& drawer() { return *drawer_; }
  SDL_Surface* surface() {
    SDL_RenderFlush(renderer_);
    return surface_.get();
  }
  Rgba At(int x, int y) { return PixelOf(surface(), x, y); }
  int Count(SDL_Rect area, const std::function<bool(Rgba)>& test) {
    return CountPixels(surface(), area, test);
  }
  SDL_Rect ExtentOf(const std::function<bool(Rgba)>& test) { return Extent(surface(), test); }
  void Clear() { drawer_->Clear(platform::Color::Black()); }
  void Save(const std::filesystem::path& file) { IMG_SavePNG(surface(), file.c_str()); }

 private:
  SurfacePtr surface_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<platform::SdlDrawer> drawer_;
};

inline bool Lit(Rgba p) {
  return p.r + p.g + p.b > 60;
}

// Sets an environment variable for the life of the object, then puts back what was there. (The
// test runner passes only the first of its SDL_*DRIVER settings; tests that need one set it.)
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* previous = std::getenv(name)) {
      had_ = true;
      previous_ = previous;
    }
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      ::setenv(name_.c_str(), previous_.c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_, previous_;
  bool had_ = false;
};

// A fresh assets folder for the test's own sprites and sounds, in place of the game's.
class TempAssets {
 public:
  TempAssets() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("sugarfall-sdl-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    if (const char* previous = std::getenv("SUGARFALL_ASSETS_DIR")) previous_ = previous;
    ::setenv("SUGARFALL_ASSETS_DIR", dir_.c_str(), 1);
    platform::Paths::Refresh();
  }
  ~TempAssets() {
    if (previous_.empty()) {
      ::unsetenv("SUGARFALL_ASSETS_DIR");
    } else {
      ::setenv("SUGARFALL_ASSETS_DIR", previous_.c_str(), 1);
    }
    platform::Paths::Refresh();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) {
    const auto file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path dir_;
  std::string previous_;
};

}  // namespace sdl_test
