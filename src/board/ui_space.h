#pragma once
// Between the play screen's canvas and the board's world: the world point (z 0) that the main
// camera shows where a canvas object is drawn, so world objects can fly from or to UI labels.

#include "platform/fwd.h"
#include "platform/math.h"

// The world point under the object's pivot. An object outside any canvas is already in the world
// and gives its own position; without a main camera, fallback.
platform::Vec3 WorldPositionOfUI(const platform::GameObject& object, platform::Vec3 fallback = {});
