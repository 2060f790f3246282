/*
 * Runs the booster bar as a small state machine whose state is the board's booster field: NONE, or
 * the one armed kind. A tap goes through Click, which opens the purchase popup, arms or disarms;
 * BoosterComplete later disarms and takes one from the stock. The widgets of a kind are found
 * through PartsOf, and the stock is read from the progress record each time, so the bar keeps no
 * copy of either.
 */
#include "board/screen/booster.h"

#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "map/animated_button.h"
#include "map/popup_opener.h"
#include "platform/game_object.h"
#include "platform/single_instance.h"
#include "platform/ui.h"
#include "progress/game_data.h"
#include "progress/ui_booster_popup.h"

using platform::GameObject;

namespace {

constexpr BOOSTER_TYPE kInGame[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                    BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                    BOOSTER_TYPE::OVEN_BREAKER};

// The badges beside the stock: "Count" (the label's parent) while there is stock, "Add" without.
constexpr const char* kAddBadge = "Add";
// ShowStock compares this with the name of the label's parent, so renaming that object stops the
// badge from switching.
constexpr const char* kCountBadge = "Count";

}  // namespace

Booster* Booster::instance() {
  return platform::SingleInstance<Booster>::Get();
}

void Booster::Awake() {
  platform::SingleInstance<Booster>::Claim(this);
}

void Booster::OnDestroy() {
  platform::SingleInstance<Booster>::Release(this);
}

// Maps a kind to its widgets. Any of the pointers may be null, and a kind outside the bar gives
// four nulls, so callers test each part before use.
Booster::Parts Booster::PartsOf(BOOSTER_TYPE type) const {
  switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      return {singleBooster.get(), singleActive.get(), singleAmount.get(),
              singleBoosterPopup.get()};
    case BOOSTER_TYPE::ROW_BREAKER:
      return {rowBooster.get(), rowActive.get(), rowAmount.get(), rowBoosterPopup.get()};
    case BOOSTER_TYPE::COLUMN_BREAKER:
      return {columnBooster.get(), columnActive.get(), columnAmount.get(),
              columnBoosterPopup.get()};
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      return {rainbowBooster.get(), rainbowActive.get(), rainbowAmount.get(),
              rainbowBoosterPopup.get()};
    case BOOSTER_TYPE::OVEN_BREAKER:
      return {ovenBooster.get(), ovenActive.get(), ovenAmount.get(), ovenBoosterPopup.get()};
    default:
      return {nullptr, nullptr, nullptr, nullptr};
  }
}

int Booster::Stock(BOOSTER_TYPE type) {
  const GameData* data = GameData::instance();
  if (!data) return 0;
  switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      return data->singleBreaker;
    case BOOSTER_TYPE::ROW_BREAKER:
      return data->rowBreaker;
    case BOOSTER_TYPE::COLUMN_BREAKER:
      return data->columnBreaker;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      return data->rainbowBreaker;
    case BOOSTER_TYPE::OVEN_BREAKER:
      return data->ovenBreaker;
    default:
      return 0;
  }
}

void Booster::ShowStock(BOOSTER_TYPE type, int stock) {
  const Parts parts = PartsOf(type);
  if (parts.amount) {
    parts.amount->text = std::to_string(stock);
    // The parent is switched only if it is the count badge; a label placed elsewhere keeps its
    // parent visible.
    GameObject* badge = parts.amount->gameObject()->parent();
    if (badge && badge->name() == kCountBadge) badge->SetActive(stock > 0);
  }
  if (parts.button) {
    if (auto* add = parts.button->transform().Find(kAddBadge)) {
      add->gameObject().SetActive(stock <= 0);
    }
  }
}

void Booster::Start() {
  for (BOOSTER_TYPE type : kInGame) {
    // All buttons are hidden first, so they stay hidden when the check below finds no loader or a
    // level below 1.
    if (GameObject* button = PartsOf(type).button) button->SetActive(false);
  }
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader || loader->level < 1) return;
  for (BOOSTER_TYPE type : kInGame) {
    const Parts parts = PartsOf(type);
    if (parts.button) parts.button->SetActive(true);
    if (parts.marker) parts.marker->SetActive(false);
    ShowStock(type, Stock(type));
  }
}

// [SECTION] Buttons.

void Booster::SingleBoosterClick() {
  Click(BOOSTER_TYPE::SINGLE_BREAKER);
}
void Booster::RowBoosterClick() {
  Click(BOOSTER_TYPE::ROW_BREAKER);
}
void Booster::ColumnBoosterClick() {
  Click(BOOSTER_TYPE::COLUMN_BREAKER);
}
void Booster::RainbowBoosterClick() {
  Click(BOOSTER_TYPE::RAINBOW_BREAKER);
}
void Booster::OvenBoosterClick() {
  Click(BOOSTER_TYPE::OVEN_BREAKER);
}

void Booster::Click(BOOSTER_TYPE type) {
  Board* target = board.get();
  // Taps are dropped without a sound until the board has settled, so a booster cannot be armed or
  // cancelled in the middle of a move.
  if (!target || !target->IsSettled()) return;
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
  // The oven's exchange is no match of the player's: its first pass scores nothing.
  target->dropTime = type == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
  // Stock is tested before the armed state, so a tap at 0 opens the purchase popup in either case.
  if (Stock(type) <= 0) {
    ShowPopup(type);
  } else if (target->booster == BOOSTER_TYPE::NONE) {
    ActiveBooster(type);
  } else {
    // The other buttons do not react while a booster is armed, so the one tapped here is normally
    // the armed one.
    CancelBooster(type);
  }
}

// [SECTION] Arming.

void Booster::ShowPopup(BOOSTER_TYPE check) {
  // The board is paused before the popup opens, and also when this kind has no popup set.
  if (Board* target = board.get()) target->PauseForPopup();
  if (PopupOpener* popup = PartsOf(check).popup) popup->OpenPopup();
}

void Booster::SetOthersInteractable(BOOSTER_TYPE except, bool interactable) {
  for (BOOSTER_TYPE type : kInGame) {
    // The armed button has to stay pressable, because a second tap on it is the way to disarm.
    if (type == except) continue;
    GameObject* button = PartsOf(type).button;
    if (auto* pressable = button ? button->GetComponent<AnimatedButton>() : nullptr) {
      pressable->interactable = interactable;
    }
  }
}

void Booster::ActiveBooster(BOOSTER_TYPE check) {
  const Parts parts = PartsOf(check);
  // With neither button nor marker there is nothing to show or to tap again, so the booster is not
  // armed.
  if (!parts.button && !parts.marker) return;
  if (Board* target = board.get()) target->booster = check;
  if (parts.marker) parts.marker->SetActive(true);
  SetOthersInteractable(check, false);
}

void Booster::CancelBooster(BOOSTER_TYPE check) {
  if (Board* target = board.get()) {
    // The board is reset before the widgets are looked up, so it is disarmed even if this kind has
    // none.
    target->booster = BOOSTER_TYPE::NONE;
    // An oven pick left behind would be exchanged by the first tap after arming it again.
    if (Item* picked = target->ovenTouchItem.get(); picked && picked->node) {
      picked->node->RemoveOvenBoosterActive();
    }
    target->ovenTouchItem.reset();
  }
  const Parts parts = PartsOf(check);
  if (!parts.button && !parts.marker) return;
  if (parts.marker) parts.marker->SetActive(false);
  SetOthersInteractable(check, true);
}

void Booster::BoosterComplete() {
  Board* target = board.get();
  if (!target || target->booster == BOOSTER_TYPE::NONE) return;
  // The kind is saved first because CancelBooster sets the board's field back to NONE.
  const BOOSTER_TYPE type = target->booster;
  CancelBooster(type);
  int stock = Stock(type);
  // A stock of 3 is saved and shown as 2. From 1 it drops to 0, which swaps the count badge for
  // the add badge. At 0 nothing is saved, so it cannot go negative.
  if (stock >= 1) {
    stock -= 1;
    UIBoosterPopup::SaveStock(type, stock);
  }
  ShowStock(type, stock);
}
