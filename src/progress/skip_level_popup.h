#pragma once
// SkipLevelPopup: opened instead of the lose popup after repeated failures at the highest opened
// level. Paying the skip price records the level as won, opens the next one and fades back to the
// map, whose next level's popup then opens by itself. Closing it shows the lose popup.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class AnimatedButton;
class PopupOpener;
class SceneTransition;

class SkipLevelPopup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "SkipLevelPopup(Clone)";

  platform::Ref<AnimatedButton> payButton;
  platform::Ref<platform::Text> costText, noCoinsText;
  platform::Ref<platform::GameObject> shopButtonsPanel, freeShopButton, classicShopButton;
  platform::Ref<PopupOpener> freeShopPopup, classicShopPopup;
  platform::Color noCoinsColor = platform::Color::FromHex("#e8463c");
  platform::Ref<PopupOpener> losePopup;
  platform::Ref<SceneTransition> sceneTransition;

  void SkipLevelButtonClick();
  void CloseButtonClick();
  void FreeShopButtonClick();
  void ClassicShopButtonClick();
  void Check();

  static int Price();

 protected:
  void Start() override;

 private:
  bool done_ = false;  // paid or closed
};
