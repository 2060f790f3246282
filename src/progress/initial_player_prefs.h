#pragma once
// InitialPlayerPrefs: on the first scene's start, switches music and sound effects on when the
// player has never set them.

#include "platform/component.h"

class InitialPlayerPrefs : public platform::Component {
 public:
  // What Start does; callable without a scene (tools, tests).
  static void Apply();

 protected:
  void Start() override { Apply(); }
};
