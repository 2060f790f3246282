#include "platform/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/sdl_drawer.h"

namespace platform {
namespace {

constexpr double kLongestFrame = 0.1;  // a stall never moves the game more than this

bool KeyOf(SDL_Keycode sym, KeyCode& key) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key = KeyCode::Escape;
      return true;
    case SDLK_SPACE:
      key = KeyCode::Space;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = KeyCode::Return;
      return true;
    case SDLK_BACKSPACE:
      key = KeyCode::Backspace;
      return true;
    case SDLK_F1:
      key = KeyCode::F1;
      return true;
    case SDLK_F2:
      key = KeyCode::F2;
      return true;
    case SDLK_F3:
      key = KeyCode::F3;
      return true;
    case SDLK_F12:
      key = KeyCode::F12;
      return true;
    default:
      return false;
  }
}

// A GPU shows itself on Linux as a DRM render node (or NVIDIA's own device without its DRM
// module). Elsewhere (phones, other desktops) there is always one.
bool HasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", error);
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(std::string& error, const std::string& title) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Consecutive draws of one texture go to the GPU together.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (!HasGpu()) {
    // Without a GPU the "accelerated" renderer is Mesa's software GL: about 70 ms and 60 MB
    // more to start, and no faster to draw than SDL's own software renderer, which then draws
    // straight into the window's framebuffer. SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still choose (normal hints yield to them).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());

  // 9:16, about 90 % of the display's height (or width, on a display taller than it is wide).
  SDL_Rect usable{0, 0, 1280, 1280};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    usable = {0, 0, 1280, 1280};
  }
  int height = static_cast<int>(usable.h * 0.9);
  int width = height * 9 / 16;
  if (width > usable.w * 0.9) {
    width = static_cast<int>(usable.w * 0.9);
    height = width * 16 / 9;
  }
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(width, 90), std::max(height, 160),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    error = std::string("the window could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(backend->window_, 180, 320);
  const Uint32 rendererChoices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                    SDL_RENDERER_PRESENTVSYNC, 0};
  for (const Uint32 flags : rendererChoices) {
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, flags);
    if (backend->renderer_) break;
  }
  if (!backend->renderer_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(backend->renderer_, &info);
  // The software renderer accepts the vsync flag but does not wait; such frames are paced here.
  const bool software = info.name && std::string_view(info.name) == "software";
  backend->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software;
  Log::Info(std::string("window ") + std::to_string(width) + " x " + std::to_string(height) +
            ", renderer " + (info.name ? info.name : "?") + (backend->vsync_ ? " with vsync" : ""));
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(backend->window_, &mode) == 0 && mode.refresh_rate >= 30) {
    backend->frameTime_ = 1.0 / mode.refresh_rate;
  }
  backend->windowId_ = SDL_GetWindowID(backend->window_);
  backend->drawer_ = std::make_unique<SdlDrawer>(backend->renderer_);
  backend->drawer_->WarmNearbyPictures(true);
  backend->audio_ = std::make_unique<SdlAudioDevice>();
  backend->wallStart_ = std::chrono::system_clock::now();
  backend->UpdateArea();
  return backend;
}

SdlBackend::~SdlBackend() {
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  audio_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::UpdateArea() {
  int w = 0, h = 0;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  drawableWidth_ = w;
  drawableHeight_ = h;
  Area area{0, 0, w, h};
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  if (aspect > kWidestAspect) {
    area.w = std::max(1, static_cast<int>(std::lround(h * kWidestAspect)));
    area.x = (w - area.w) / 2;
  } else if (aspect < kNarrowestAspect) {
    area.h = std::max(1, static_cast<int>(std::lround(w / kNarrowestAspect)));
    area.y = (h - area.h) / 2;
  }
  area_ = area;
}

bool SdlBackend::ToScreen(int windowX, int windowY, Vec2& screen) const {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // Window points to drawable pixels (they differ on high-density displays).
  const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth_) / windowWidth : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight_) / windowHeight : 1.0f;
  const float x = (static_cast<float>(windowX) + 0.5f) * sx - static_cast<float>(area_.x);
  const float y = (static_cast<float>(windowY) + 0.5f) * sy - static_cast<float>(area_.y);
  const float w = static_cast<float>(area_.w), h = static_cast<float>(area_.h);
  const bool inside = x >= 0 && y >= 0 && x < w && y < h;
  screen = {std::clamp(x, 0.0f, w), h - std::clamp(y, 0.0f, h)};
  return inside;
}

void SdlBackend::SetMinimized(App& app, bool minimized) {
  if (minimized_ == minimized) return;
  minimized_ = minimized;
  if (minimized && pressed_) {
    // A finger cannot stay down while the app is away.
    pressed_ = false;
    pointerQueue_.push_back({PointerEvent::Kind::Up, lastPointer_});
  }
  if (!minimized) lastCounter_ = 0;
  audio_->SetPaused(minimized);
  app.SetPaused(minimized);
}

void SdlBackend::Handle(App& app, InputState& input, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      app.Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetMinimized(app, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetMinimized(app, false);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != windowId_) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetMinimized(app, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetMinimized(app, false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateArea();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (pressed_) {
            pressed_ = false;
            pointerQueue_.push_back({PointerEvent::Kind::Up, lastPointer_});
          }
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        Vec2 screen;
        if (ToScreen(event.button.x, event.button.y, screen)) {
          pressed_ = true;
          lastPointer_ = screen;
          pointerQueue_.push_back({PointerEvent::Kind::Down, screen});
        }
      }
      break;
    case SDL_MOUSEMOTION: {
      Vec2 screen;
      ToScreen(event.motion.x, event.motion.y, screen);
      lastPointer_ = screen;
      if (!pointerQueue_.empty() && pointerQueue_.back().kind == PointerEvent::Kind::Move) {
        pointerQueue_.back().screen = screen;  // only the latest position of a run of moves counts
      } else {
        pointerQueue_.push_back({PointerEvent::Kind::Move, screen});
      }
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
        Vec2 screen;
        ToScreen(event.button.x, event.button.y, screen);
        lastPointer_ = screen;
        pressed_ = false;
        pointerQueue_.push_back({PointerEvent::Kind::Up, screen});
      }
      break;
    case SDL_KEYDOWN: {
      KeyCode key;
      if (!event.key.repeat && KeyOf(event.key.keysym.sym, key)) input.KeyPressed(key);
      break;
    }
    case SDL_MOUSEWHEEL: {
      float amount = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
      if (amount != 0) input.Scrolled(amount);
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      drawer_->ClearCaches();  // the textures went with the device
      break;
    default:
      break;
  }
}

double SdlBackend::NextFrameDelta() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t now = SDL_GetPerformanceCounter();
  if (lastCounter_) {
    // Vsync normally sets the pace; some renderers claim it and do not wait (software, or a
    // display-less driver), so a frame is never shorter than the display's refresh allows.
    const double elapsed = static_cast<double>(now - lastCounter_) / frequency;
    const double shortest = vsync_ ? 0.9 * frameTime_ : frameTime_;
    if (elapsed < shortest) {
      SDL_Delay(static_cast<Uint32>(std::lround((shortest - elapsed) * 1000.0)));
      now = SDL_GetPerformanceCounter();
    }
  }
  const double delta =
      lastCounter_ ? static_cast<double>(now - lastCounter_) / frequency : frameTime_;
  lastCounter_ = now;
  return std::clamp(delta, 0.0, kLongestFrame);
}

void SdlBackend::PollInput(App& app, InputState& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(app, input, event);
  // In the background nothing runs: wait here for the window to come back (or the app to close).
  while (minimized_ && !app.quitRequested()) {
    if (SDL_WaitEventTimeout(&event, 250)) Handle(app, input, event);
  }
  UpdateArea();
  while (!pointerQueue_.empty()) {
    const PointerEvent pointer = pointerQueue_.front();
    pointerQueue_.pop_front();
    switch (pointer.kind) {
      case PointerEvent::Kind::Down:
        input.PointerDown(pointer.screen);
        break;
      case PointerEvent::Kind::Move:
        input.PointerMove(pointer.screen);
        break;
      case PointerEvent::Kind::Up:
        input.PointerUp(pointer.screen);
        break;
    }
    if (pointer.kind != PointerEvent::Kind::Move) break;
  }
}

void SdlBackend::Present(App& app) {
  // A held frame leaves the last picture on screen.
  if (minimized_ || !app.frameShown()) return;
  if (!drawer_->rasterCache()) {
    // Only now: the window is made before the game chooses its data folder.
    drawer_->UseRasterCache(
        std::make_unique<RasterCache>(Paths::PersistentDataPath() / "raster-cache"));
  }
  drawer_->DrawFrame({area_.x, area_.y, area_.w, area_.h, FrameBackground()},
                     BuildDrawList(area_.w, area_.h));
  SDL_RenderPresent(renderer_);
  drawer_->EndFrame();
  ++framesPresented_;
}

}  // namespace platform
