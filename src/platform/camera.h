#pragma once
// An orthographic camera looking down -z at the xy plane. The screen shows orthographicSize world
// units above and below the camera's position; the width follows the screen's aspect.

#include "platform/component.h"

namespace platform {

class Camera : public Component {
 public:
  static constexpr uint32_t kKinds = kKindCamera;

  Color backgroundColor = Color::FromHex("#2b1836");

  // The camera named "Main Camera", else the first enabled camera; nullptr when none.
  static Camera* main();

  // Half the visible height, world units. Setting another value tells every component
  // (OnViewChanged), so what follows the camera's view needs no per-frame look.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);

  float aspect() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen pixels, origin bottom left
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerUnit() const;

 private:
  float orthographicSize_ = 6.4f;
};
template <>
inline constexpr uint32_t kKindBit<Camera> = kKindCamera;

}  // namespace platform
