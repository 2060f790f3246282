#pragma once
// UIWinPopup: the popup of a won level. It shows the level, the score and the full-grown cake,
// lights the stars earned one by one with their sounds and bursts, gives back the life spent on
// the level, and then asks for a rating (or shows the level's advert) before its buttons appear.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class Board;
class SceneTransition;

class UIWinPopup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "WinPopup(Clone)";
  static constexpr float kStarDelay = 0.5f;

  platform::Ref<platform::Text> levelText, scoreText, bonusText;
  platform::Ref<platform::Image> cake, star1, star2, star3;
  platform::Ref<platform::Text> buttonText;  // inside the button row (its parent)
  platform::Ref<platform::GameObject> shareButton;
  platform::Ref<Board> board;
  platform::Ref<SceneTransition> toMap;  // the fade its buttons run back to the map

  // The map opens the next level's popup on return.
  void MapAutoPopup();
  void ShareScore(platform::GameObject* shareObject);
  // Button actions: each runs once, then fades to the map.
  void NextButtonClick();
  void ReplayButtonClick();
  void CloseButtonClick();

  platform::Sequence ShowStars();

 protected:
  void Start() override;

 private:
  void ShowStar(platform::Image* star, void (*sound)());
  void LeaveToMap();
  bool leaving_ = false;
};
