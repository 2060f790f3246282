#include "platform/sprite.h"

#include "platform/clock.h"
#include "platform/ui.h"

namespace platform {

void FrameAnimation::Restart() {
  elapsed_ = 0;
  frame_ = 0;
  finished_ = false;
  Show();
}

void FrameAnimation::OnEnable() {
  Restart();
}

void FrameAnimation::Update() {
  if (finished_ || frames.empty() || framesPerSecond <= 0) return;
  elapsed_ += Time::deltaTime();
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
