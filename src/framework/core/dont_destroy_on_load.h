#pragma once
// Small markers placed on scene objects: DontDestroyOnLoad keeps its object across scene changes;
// DebugOnlyObject removes its object from builds that are not development builds.

#include "platform/component.h"

namespace Orvex {

class DontDestroyOnLoad : public platform::Component {
 protected:
  void Start() override;
};

class DebugOnlyObject : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace Orvex
