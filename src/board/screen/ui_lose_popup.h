#pragma once
// UILosePopup: the popup of a lost level, with four ways on: back to the map, replay (the map
// reopens this level's popup), skip the level for Gems, or keep playing with five more moves for
// Gems. Without enough Gems the last two open the shop.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class AnimatedButton;
class PopupOpener;
class SceneTransition;

class UILosePopup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "LosePopup(Clone)";

  platform::Ref<SceneTransition> toMap;
  platform::Ref<platform::Text> keepCost, coinText, skipCost;
  platform::Ref<PopupOpener> shopPopup;

  void ExitButtonClick(AnimatedButton* animatedButton);
  void ReplayButtonClick(AnimatedButton* animatedButton);
  void SkipButtonClick();
  void KeepButtonClick();

 protected:
  void Start() override;

 private:
  void RefreshCoins();
  void OpenShop();
  bool done_ = false;  // a paid action ran: the popup is on its way out
};
