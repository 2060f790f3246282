/*
 * Keeps one shared copy of each sprite path and plays lists of sprites over time. Enabling an
 * animation restarts it; Update then derives the frame from the total elapsed time, and Show
 * passes its sprite to the object's renderer and image, where present.
 */
#include "platform/sprite.h"

#include <mutex>
#include <unordered_set>

#include "platform/clock.h"
#include "platform/ui.h"

namespace platform {

namespace {

// is_transparent lets find take a string_view without building a string first.
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

}  // namespace

const std::string* Sprite::Keep(std::string_view path) {
  if (path.empty()) return nullptr;
  static std::mutex mutex;
  // Never destroyed: sprites held in static storage may be read after the end of main.
  static auto* kept = new std::unordered_set<std::string, PathHash, std::equal_to<>>();
  std::lock_guard lock(mutex);
  auto found = kept->find(path);
  if (found == kept->end()) found = kept->emplace(path).first;
  // Set elements stay in place when the table grows, so the pointer remains valid.
  return &*found;
}

const std::string& Sprite::NoPath() {
  static const std::string none;
  return none;
}

void FrameAnimation::Restart() {
  elapsed_ = 0;
  frame_ = 0;
  finished_ = false;
  // Update shows only changes of frame, so frame 0 must be shown here.
  Show();
}

void FrameAnimation::OnEnable() {
  Restart();
}

void FrameAnimation::Update() {
  if (finished_ || frames.empty() || framesPerSecond <= 0) return;
  elapsed_ += Time::deltaTime();
  // At 10 frames per second, 0.35 s gives 3; with three frames that loops to 0 or stops at 2.
  int frame = static_cast<int>(elapsed_ * framesPerSecond);
  const int count = static_cast<int>(frames.size());
  if (frame >= count) {
    if (loop) {
      frame %= count;
    } else {
      frame = count - 1;
      finished_ = true;
    }
  }
  if (frame != frame_) {
    frame_ = frame;
    Show();
  }
  if (finished_ && destroyWhenDone) GameObject::Destroy(gameObject());
}

void FrameAnimation::Show() {
  if (frames.empty()) return;
  const Sprite& sprite = frames[static_cast<size_t>(frame_)];
  if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
  if (auto* image = GetComponent<Image>()) image->sprite = sprite;
}

}  // namespace platform
