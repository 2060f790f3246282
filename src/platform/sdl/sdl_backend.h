#pragma once
// The real-window backend: an SDL2 window in phone portrait proportions, drawn with SdlDrawer,
// sound through SdlAudioDevice, the left mouse button as the finger, Escape (or a phone's back
// button) as the back key. Frames follow real time (clamped to 0.1 s) and the display's vsync.
//
// The game area keeps a phone's or tablet's shape: in a window wider than 3:4 or taller than 9:21
// it is centred between black bars, and the screen size the game sees is that area.
// Minimising the window pauses the app (OnApplicationPause(true)), stops drawing and holds sound
// until the window comes back.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/sdl/sdl_audio.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class SdlDrawer;

class SdlBackend : public Backend {
 public:
  static constexpr float kWidestAspect = 3.0f / 4.0f;  // width / height
  static constexpr float kNarrowestAspect = 9.0f / 21.0f;

  // Opens the window; nullptr with the reason in error when SDL cannot (no display).
  static std::unique_ptr<SdlBackend> Create(std::string& error,
                                            const std::string& title = "Sugarfall");
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  double NextFrameDelta() override;
  void PollInput(App& app, InputState& input) override;
  void Present(App& app) override;
  AudioDevice& Audio() override { return *audio_; }
  WallTime WallClockStart() override { return wallStart_; }
  // Frame times are capped, and nothing runs in the background: only the system clock is right.
  WallTime WallClockNow(const Clock&) override { return std::chrono::system_clock::now(); }
  int ScreenWidth() const override { return area_.w; }
  int ScreenHeight() const override { return area_.h; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SdlDrawer& drawer() const { return *drawer_; }
  bool minimized() const { return minimized_; }
  // Frames drawn so far (none while minimised).
  int64_t framesPresented() const { return framesPresented_; }
  // The window's drawable size in pixels, and where the game area sits in it.
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  int areaLeft() const { return area_.x; }
  int areaTop() const { return area_.y; }

 private:
  struct Area {
    int x = 0, y = 0, w = 720, h = 1280;
  };
  // One pointer event waiting for its frame: presses and releases get a frame each, so a quick
  // click is seen as a down in one frame and an up in the next.
  struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vec2 screen;
  };

  SdlBackend() = default;
  void UpdateArea();
  void Handle(App& app, InputState& input, const SDL_Event& event);
  // Window point to game screen point (pixels, origin bottom left); false outside the area.
  bool ToScreen(int windowX, int windowY, Vec2& screen) const;
  void SetMinimized(App& app, bool minimized);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::unique_ptr<SdlAudioDevice> audio_;
  WallTime wallStart_;
  uint32_t windowId_ = 0;
  bool vsync_ = false;
  double frameTime_ = 1.0 / 60.0;  // the display's refresh period
  bool minimized_ = false;
  bool pressed_ = false;  // the finger is down (it went down inside the game area)
  Vec2 lastPointer_;      // the latest pointer position handed to the queue
  uint64_t lastCounter_ = 0;
  int64_t framesPresented_ = 0;
  int drawableWidth_ = 720, drawableHeight_ = 1280;
  Area area_;
  std::deque<PointerEvent> pointerQueue_;
};

}  // namespace platform
