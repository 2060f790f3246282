/*
 * Draws the running app's current frame on a memory surface and saves it as a PNG. RenderToPng
 * picks the kept target for the size, draws the list from BuildDrawList through its SdlDrawer, and
 * gives the surface to EncodePng, whose bytes go to WriteFileAtomically. The target is a static
 * shared between calls and no lock guards it, so calls must not overlap.
 */
#include "platform/sdl/offscreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

#include "platform/app.h"
#include "platform/atomic_file.h"
#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/sdl/sdl_drawer.h"

namespace platform {
namespace {

constexpr int kMaxSide = 16384;

// The surface, its renderer and the drawer (with its caches) are kept between calls of the same
// size; SDL's libraries are started once and left running for the life of the process.
struct OffscreenTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlDrawer> drawer;

  // The drawer uses the renderer and the renderer uses the surface, so they go in that order; the
  // null checks cover a target that TargetOfSize gave up halfway.
  ~OffscreenTarget() {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

bool StartLibraries() {
  static const bool started = [] {
    // A software renderer needs no video driver; start one anyway when it can be had, for the
    // pixel formats and hints it brings, but never fail for the lack of a display.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Debug(std::string("off-screen rendering without a video driver: ") + SDL_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
      Log::Error(std::string("off-screen rendering: PNG support missing: ") + IMG_GetError());
      return false;
    }
    return true;
  }();
  return started;
}

// Keeps one target: another size frees the old one before the new one is allocated. On failure
// fresh frees its parts and null is returned, so the next call starts anew. The pointer is good
// until a call with another size.
OffscreenTarget* TargetOfSize(int width, int height) {
  static std::unique_ptr<OffscreenTarget> target;
  if (target && target->surface->w == width && target->surface->h == height) return target.get();
  target.reset();
  auto fresh = std::make_unique<OffscreenTarget>();
  fresh->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!fresh->surface) return nullptr;
  fresh->renderer = SDL_CreateSoftwareRenderer(fresh->surface);
  if (!fresh->renderer) return nullptr;
  fresh->drawer = std::make_unique<SdlDrawer>(fresh->renderer);
  target = std::move(fresh);
  return target.get();
}

// An SDL stream that appends to a string, so the PNG can be saved through WriteFileAtomically.
struct StringSink {
  std::string* out;
  size_t position = 0;
};

// The sink lives on this stack frame, which suffices because freedst makes the save call close the
// stream before it returns.
bool EncodePng(SDL_Surface* surface, std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  StringSink sink{&out};
  rw->hidden.unknown.data1 = &sink;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<StringSink*>(self->hidden.unknown.data1)->out->size());
  };
  // With 100 bytes written, an offset of -20 from the end moves to 80; -120 would land below 0, so
  // it returns -1 and leaves the position as it was.
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    auto* s = static_cast<StringSink*>(self->hidden.unknown.data1);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s->position);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(s->out->size());
    if (base + offset < 0) return -1;
    s->position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(s->position);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // Overwrites in place and grows the string when needed: 8 bytes at position 4 of a 10-byte
  // string make it 12 long. A gap left by a seek past the end is filled with zero bytes.
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* s = static_cast<StringSink*>(self->hidden.unknown.data1);
    const size_t length = size * count;
    if (s->out->size() < s->position + length) s->out->resize(s->position + length);
    s->out->replace(s->position, length, static_cast<const char*>(data), length);
    s->position += length;
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0 && !out.empty();
}

}  // namespace

bool RenderToPng(int width, int height, const std::filesystem::path& png) {
  const std::string name = png.string();
  if (!App::HasCurrent()) {
    Log::Error("cannot render " + name + ": no app is running");
    return false;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    Log::Error("cannot render " + name + ": size " + std::to_string(width) + " x " +
               std::to_string(height) + " is outside 1.." + std::to_string(kMaxSide));
    return false;
  }
  if (!StartLibraries()) return false;
  OffscreenTarget* target = TargetOfSize(width, height);
  if (!target) {
    Log::Error("cannot render " + name + ": " + SDL_GetError());
    return false;
  }

  Backend& backend = App::Current().backend();
  const int screenWidth = std::max(1, backend.ScreenWidth());
  const int screenHeight = std::max(1, backend.ScreenHeight());
  // The smaller ratio lets the whole frame fit. A 1000 x 1000 picture of a 500 x 1000 screen gives
  // min(2, 1) = 1, so the frame is 500 x 1000 at offset (250, 0), with a bar 250 wide on either
  // side.
  const float scale = std::min(static_cast<float>(width) / static_cast<float>(screenWidth),
                               static_cast<float>(height) / static_cast<float>(screenHeight));
  const Vec2 frame{screenWidth * scale, screenHeight * scale};
  const Vec2 offset{(static_cast<float>(width) - frame.x) / 2,
                    (static_cast<float>(height) - frame.y) / 2};
  SdlDrawer& drawer = *target->drawer;
  // The target is reused, so without this the bars would keep pixels of the previous picture.
  drawer.Clear(Color::Black());
  drawer.FillRect(offset, frame, FrameBackground());
  drawer.Draw(BuildDrawList(screenWidth, screenHeight), scale, offset);
  // SDL batches draw commands; the flush brings them to the surface's pixels before EncodePng
  // reads them.
  SDL_RenderFlush(target->renderer);

  std::string bytes;
  if (!EncodePng(target->surface, bytes)) {
    Log::Error("cannot write " + name + ": PNG encoding failed: " + IMG_GetError());
    return false;
  }
  std::error_code error;
  if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), error);
  return WriteFileAtomically(png, bytes);
}

}  // namespace platform
