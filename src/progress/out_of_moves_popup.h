#pragma once
// OutOfMovesPopup: the keep-playing offer the board opens when two moves are left and the level is
// not won. The n-th offer of a level costs the n-th price of the settings; paying sets the moves
// left to 7. Declining closes it for the rest of the level. Without enough Gems the pay button is
// off and the shop buttons show.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class AnimatedButton;
class PopupOpener;

class OutOfMovesPopup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "OutOfMovesPopup(Clone)";
  static constexpr int kMovesAfterPurchase = 7;

  platform::Ref<AnimatedButton> payButton;
  platform::Ref<platform::Text> costText, noCoinsText;
  platform::Ref<platform::GameObject> shopButtonsPanel, freeShopButton, classicShopButton;
  platform::Ref<PopupOpener> freeShopPopup, classicShopPopup;
  platform::Color noCoinsColor = platform::Color::FromHex("#e8463c");

  void KeepButtonClick();
  void ClosePopUp();
  void FreeShopButtonClick();
  void ClassicShopButtonClick();
  // Shows the price and whether the balance pays it.
  void Check();

  // The price of the current offer: the entry of the offers made so far, minus one.
  static int Price();

 protected:
  void Start() override;

 private:
  bool done_ = false;  // paid or declined: the popup is on its way out
};
