#pragma once
// UILevel: one level button on the map. Its level is its index among its siblings (child n of the
// map's level container is level n). At start it shows its number and takes its status from the
// opened level: CURRENT (the opened level, with the player's marker above it), OPENED (played,
// with its stars) or LOCKED (not yet reachable, stars hidden). A click on a reachable level loads
// its file and opens the level popup.

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/sprite.h"

class AnimatedButton;
class PopupOpener;

class UILevel : public platform::Component {
 public:
  static constexpr const char* kPersonName = "Person";
  // Where the marker stands from the button's centre: beside it, on the side away from the map's
  // edge, so it never covers the next level up the path.
  static constexpr float kPersonSide = 92;    // canvas units to the side
  static constexpr float kPersonHeight = 46;  // canvas units above
  static constexpr float kPersonBob = 20;     // canvas units of the marker's bobbing
  static constexpr const char* kPersonBobId = "PersonBob";

  int level = 0;
  MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
  platform::Ref<platform::Image> background;
  platform::Ref<platform::Text> number;
  platform::Ref<platform::Image> star1, star2, star3;
  platform::Sprite openedBackgroundSprite;
  platform::Sprite currentBackgroundSprite;
  platform::Sprite lockedBackgroundSprite;
  platform::Sprite starGoldSprite;
  platform::Sprite starGreySprite;
  platform::Ref<platform::GameObject> button;  // the object with the animated button
  platform::Ref<PopupOpener> levelPopup;

  void LevelClick();
  // Takes the status from the opened level and shows it.
  void UpdateState();

 protected:
  void Start() override;

 private:
  void SetButtonEnabled(bool enabled);
  void DrawStars();
  void PlacePerson();
};
