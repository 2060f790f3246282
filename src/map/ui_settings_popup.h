#pragma once
// UISettingsPopup: the settings popup of the level screen: back to the map (the level is left
// without a result), replay (the map then reopens this level's popup), and close (the board takes
// the player's input again).

#include "platform/component.h"

class AnimatedButton;
class SceneTransition;

class UISettingsPopup : public platform::Component {
 public:
  platform::Ref<SceneTransition> toMap;

  void GoToMap(AnimatedButton* animatedButton);
  void Replay(AnimatedButton* animatedButton);
  // Gives the board back its input; the popup's close control also closes the popup.
  void CloseButtonClick();
  void ButtonClickAudio();
};
