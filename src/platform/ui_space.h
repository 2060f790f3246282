#pragma once
// Between a canvas and the world: the world point (z 0) that the main camera shows where a canvas
// object is drawn, so world objects can fly from or to UI labels.

#include "platform/fwd.h"
#include "platform/math.h"

namespace platform {

// The world point under the object's pivot. An object outside any canvas is already in the world
// and gives its own position; without a main camera, fallback.
Vec3 WorldPositionOfUI(const GameObject& object, Vec3 fallback = {});

}  // namespace platform
