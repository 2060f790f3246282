#pragma once
// LifePopup: shows the lives and sells a refill of all missing lives for coins; when the player
// has too few coins it closes and opens the shop instead.
//
// The popup reaches the rest of the game through the actions below, set by whoever opens it (the
// map): the shop opener, the coin-pay sound, the map's coin label and the popup's own close. An
// action left empty is skipped, except close, which then destroys the popup's object.

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

// The popup's texts for a number of lives; pure, for tests.
struct LifePopupView {
  int livesShown = 0;  // the lives of "Life: 3/5"
  int cost = 0;        // coins for the missing lives
  bool refillShown = false;
};
LifePopupView MakeLifePopupView(int lives, int cap, int recoveryCostPerLife);

class LifePopup : public platform::Component {
 public:
  platform::Ref<platform::Text> lifeRemain;
  platform::Ref<platform::Text> recoveryCost;
  platform::Ref<platform::GameObject> recoveryButton;
  int cost = 0;

  std::function<void()> openShop;      // the map's coin button action
  std::function<void()> playCoinPay;   // the coin-pay sound cue
  std::function<void()> refreshCoins;  // refreshes the map's coin label
  std::function<void()> close;         // closes the popup with its animation

  // What opening does (Start calls it): texts, cost, refill shown or hidden.
  void Refresh();
  // The refill button's action.
  void OnRecoveryButton();

 protected:
  void Start() override { Refresh(); }

 private:
  void ShowFull(int cap);
};
