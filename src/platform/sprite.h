#pragma once
// What is drawn in the world: sprites, world-space text and frame animations.

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace platform {

// A picture named by its resource path ("Prefabs/Cookies/blue" -> assets/Prefabs/Cookies/blue.svg).
// The paths are a small fixed set (the art's names, one per picture kept in memory) and every
// piece copies its template's sprite: each path is kept once for the whole process, so a copy is
// a pointer and no piece takes a string of its own.
class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string_view resourcePath) : path_(Keep(resourcePath)) {}
  Sprite(const std::string& resourcePath) : Sprite(std::string_view(resourcePath)) {}
  Sprite(const char* resourcePath) : Sprite(std::string_view(resourcePath)) {}

  const std::string& path() const { return path_ ? *path_ : NoPath(); }
  bool valid() const { return path_ != nullptr; }
  // One kept string per path: the same path is the same pointer.
  bool operator==(const Sprite& other) const { return path_ == other.path_; }

 private:
  // The kept copy of path (made on its first use; any thread may name a sprite), null for "".
  static const std::string* Keep(std::string_view path);
  static const std::string& NoPath();
  const std::string* path_ = nullptr;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Whether a sprite is cut to the sprite masks of the world.
enum class SpriteMaskInteraction {
  None,               // drawn whole
  VisibleInsideMask,  // only the parts inside the union of the active masks; nothing without one
};

class SpriteRenderer : public Component {
 public:
  static constexpr uint32_t kKinds = kKindSpriteRenderer;

  Sprite sprite;
  Color color;
  int sortingOrder = 0;  // higher draws later (on top); then smaller z on top
  Vec2 size{1, 1};       // world units before the transform's scale
  bool flipX = false, flipY = false;
  // Drawn after every canvas, above the UI (the "On Top UI" layer): pieces flying into a HUD slot.
  // Ignored for onTopUI sprites: they leave the masked area on purpose.
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  bool onTopUI = false;
};
template <>
inline constexpr uint32_t kKindBit<SpriteRenderer> = kKindSpriteRenderer;

// An axis-aligned rectangle of the world (size in units before the transform's scale, centred on
// the object; rotation is ignored) inside which VisibleInsideMask sprites show. It draws nothing.
class SpriteMask : public Component {
 public:
  static constexpr uint32_t kKinds = kKindSpriteMask;

  Vec2 size{1, 1};
};
template <>
inline constexpr uint32_t kKindBit<SpriteMask> = kKindSpriteMask;

// Text drawn in the world (score pop-ups over the board).
class WorldText : public Component {
 public:
  static constexpr uint32_t kKinds = kKindWorldText;

  std::string text;
  float fontSize = 0.4f;  // world units
  Color color;
  Color outlineColor = Color::Clear();
  int sortingOrder = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};
template <>
inline constexpr uint32_t kKindBit<WorldText> = kKindWorldText;

// Steps a SpriteRenderer (or, under a canvas, an Image) through frames at a fixed rate.
class FrameAnimation : public Component {
 public:
  static constexpr uint32_t kKinds = kKindFrameAnimation;

  std::vector<Sprite> frames;
  float framesPerSecond = 24;
  bool loop = false;
  bool destroyWhenDone = false;
  int currentFrame() const { return frame_; }
  bool finished() const { return finished_; }
  void Restart();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  double elapsed_ = 0;
  int frame_ = 0;
  bool finished_ = false;
};
template <>
inline constexpr uint32_t kKindBit<FrameAnimation> = kKindFrameAnimation;

}  // namespace platform
