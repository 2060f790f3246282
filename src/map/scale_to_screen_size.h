#pragma once
// ScaleToScreenSize: scales the object's sprite so it covers the whole screen seen by the main
// camera; it may overflow on one axis. Done at start and again whenever the window or the camera
// changes. Needs a SpriteRenderer with a picture.

#include "platform/component.h"
#include "platform/math.h"

class ScaleToScreenSize : public platform::Component {
 protected:
  void Start() override;
  void LateUpdate() override;
  void OnScreenSizeChanged() override { ResumeLateUpdates(); }
  void OnViewChanged() override { ResumeLateUpdates(); }

 private:
  void Cover();
  platform::Vec3 coveredFor_{};  // screen width, height and camera size last covered
};
