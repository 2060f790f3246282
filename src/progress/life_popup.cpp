/*
 * Shows the lives against the cap and trades coins for a full refill. Refresh reads the lives
 * through WithCounter, turns them into a view and keeps the price in cost, which OnRecoveryButton
 * later charges. With lives full, or after a purchase, ShowFull hides the refill controls.
 */
#include "progress/life_popup.h"

#include <memory>

#include "framework/localization/localized_text.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "progress/game_data.h"
#include "progress/lifes_add_counter2.h"
#include "progress/progress_settings.h"

namespace {

// The map's counter when there is one; otherwise a counter over the same shared lives.
template <typename F>
auto WithCounter(F&& f) {
  // The running counter is preferred because its own startTimer decides how a change of lives is
  // stored.
  if (LIFESAddCounter2* counter = LIFESAddCounter2::instance()) return f(counter->counter());
  LivesCounter counter(LIFESAddCounter2::Shared(), [] { return platform::Time::Now(); });
  counter.TotalTimeForRestLife = ProgressSettings::Instance().totalTimeForRestLife;
  return f(counter);
}

void ShowLives(platform::Text& label, int lives, int cap) {
  Orvex::LocalizedText::Set(label, "lives.remaining", {std::to_string(lives), std::to_string(cap)});
}

}  // namespace

LifePopupView MakeLifePopupView(int lives, int cap, int recoveryCostPerLife) {
  LifePopupView view;
  if (lives < cap) {
    view.livesShown = lives;
    // With 3 of 5 lives and 10 coins per life the cost is (5 - 3) * 10 = 20.
    view.cost = (cap - lives) * recoveryCostPerLife;
    view.refillShown = true;
  } else {
    view.livesShown = cap;
  }
  return view;
}

void LifePopup::Refresh() {
  const int lives = WithCounter([](LivesCounter& c) { return c.GetLife(); });
  const int cap = LIFESAddCounter2::Shared().CapOfLife;
  LifePopupView view =
      MakeLifePopupView(lives, cap, ProgressSettings::Instance().recoveryCostPerLife);
  if (!view.refillShown) {
    ShowFull(cap);
    return;
  }
  cost = view.cost;
  if (lifeRemain) ShowLives(*lifeRemain, view.livesShown, cap);
  if (recoveryCost) recoveryCost->text = std::to_string(cost);
}

void LifePopup::ShowFull(int cap) {
  if (lifeRemain) ShowLives(*lifeRemain, cap, cap);
  if (recoveryButton) recoveryButton->SetActive(false);
  // The label's parent is hidden, so whatever else sits under that parent disappears with the
  // price.
  if (recoveryCost && recoveryCost->gameObject()->parent()) {
    recoveryCost->gameObject()->parent()->SetActive(false);
  }
}

void LifePopup::OnRecoveryButton() {
  GameData* data = GameData::instance();
  // Without a progress record the balance counts as 0, so a positive cost leads to the shop.
  const int coins = data ? data->GetPlayerCoin() : 0;
  if (coins < cost) {
    // Only this popup gives way to the shop: the canvas also holds the map's own bar and buttons.
    if (close) {
      close();
    } else {
      platform::GameObject::Destroy(gameObject());
    }
    if (openShop) openShop();
    return;
  }
  data->SavePlayerCoin(coins - cost);
  if (playCoinPay) playCoinPay();
  if (refreshCoins) refreshCoins();
  const int cap = LIFESAddCounter2::Shared().CapOfLife;
  WithCounter([cap](LivesCounter& c) {
    // AddLife clamps, so adding the whole cap always fills up: 2 + 5 = 7 becomes 5, and the refill
    // timer is reset.
    c.AddLife(cap);
    return 0;
  });
  ShowFull(cap);
}
