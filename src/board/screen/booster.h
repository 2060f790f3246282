#pragma once
// Booster: the booster bar of the play screen, with the five in-game boosters (single, row,
// column, rainbow, oven). A tap on a booster with stock arms it (its marker shows and the other
// four buttons stop reacting); a second tap on it disarms it; a tap with no stock opens its
// purchase popup. While a booster is armed, the board sends the next press on a piece to it; once
// applied, BoosterComplete disarms it and spends one from the stock in the progress record.
//
// One bar per play scene, reachable as instance(); a second bar destroys its object.

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class Board;
class PopupOpener;

class Booster : public platform::Component {
 public:
  static Booster* instance();

  platform::Ref<Board> board;
  platform::Ref<platform::GameObject> singleBooster, rowBooster, columnBooster, rainbowBooster,
      ovenBooster;  // the buttons
  platform::Ref<platform::GameObject> singleActive, rowActive, columnActive, rainbowActive,
      ovenActive;  // armed markers; each button is its marker's parent
  platform::Ref<platform::Text> singleAmount, rowAmount, columnAmount, rainbowAmount,
      ovenAmount;  // stock labels
  platform::Ref<PopupOpener> singleBoosterPopup, rowBoosterPopup, columnBoosterPopup,
      rainbowBoosterPopup, ovenBoosterPopup;  // purchase popups

  void SingleBoosterClick();
  void RowBoosterClick();
  void ColumnBoosterClick();
  void RainbowBoosterClick();
  void OvenBoosterClick();

  void ShowPopup(BOOSTER_TYPE check);
  void ActiveBooster(BOOSTER_TYPE check);
  void CancelBooster(BOOSTER_TYPE check);
  void BoosterComplete();

  // The stock of an in-game booster in the progress record; 0 for other kinds.
  static int Stock(BOOSTER_TYPE type);
  // Shows a stock on the booster's label (and the add badge at 0).
  void ShowStock(BOOSTER_TYPE type, int stock);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Parts {
    platform::GameObject* button;
    platform::GameObject* marker;
    platform::Text* amount;
    PopupOpener* popup;
  };
  Parts PartsOf(BOOSTER_TYPE type) const;
  void Click(BOOSTER_TYPE type);
  void SetOthersInteractable(BOOSTER_TYPE except, bool interactable);
};
