#pragma once
// CameraScrollViewController: the map's scroll keeper, one for the whole run (a later copy hands
// its scene's map to the first and removes itself). When it first starts it notes the opened level
// and, past level 7, jumps the map straight to it.

#include "platform/component.h"

class MapScene;

class CameraScrollViewController : public platform::Component {
 public:
  static constexpr int kJumpAfterLevel = 7;

  static CameraScrollViewController* instance();

  int currentLevel = 0;
  platform::Ref<MapScene> mapScene;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
