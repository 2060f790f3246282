/*
 * Fills the level popup from shared state: LevelLoader gives the level and its data, GameData the
 * stars and booster stock, Configure the unlock levels and the selection flags. Start reads these
 * once and then draws each booster slot through ShowSlot. Booster taps only flip flags in
 * Configure, so a choice outlives the popup object. Best scores take a separate path: a request
 * goes to the BackEndManager, rows arrive as a broadcast message, and the request's own callback
 * handles failure alone.
 */
#include "map/ui_level_popup.h"

#include <algorithm>

#include "board/configure.h"
#include "board/level_loader.h"
#include "framework/localization/localized_text.h"
#include "map/animated_button.h"
#include "map/back_end_manager.h"
#include "map/bem_records.h"
#include "map/click_sound.h"
#include "map/fb_top_player_ui.h"
#include "map/map_scene.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map/scene_transition.h"
#include "map/scores_settings.h"
#include "platform/ui.h"
#include "progress/game_data.h"
#include "progress/level_lives.h"

using platform::GameObject;

namespace {

void SetActive(const platform::Ref<GameObject>& object, bool active) {
  if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace

// A goal of zero or less means the level has no score goal, so the caption without points is used.
void UILevelPopup::ShowTargetCaption(platform::Text& label, const LevelLoader& level) {
  const int goal = level.ScoreGoal();
  if (goal <= 0) {
    Orvex::LocalizedText::Set(label, "level_popup.target", {level.ShownTargetText()});
  } else {
    Orvex::LocalizedText::Set(label, "level_popup.target_score",
                              {level.ShownTargetText(), std::to_string(goal)});
  }
}

// Cake 3 gives "Cakes/cake_3_4"; numbers below 1, as passed for a level that did not load, fall
// back to cake 1.
std::string UILevelPopup::CakeSprite(int cakeNumber) {
  return "Cakes/" +
         (cakeNumber < 1 ? std::string("cake_1_4") : "cake_" + std::to_string(cakeNumber) + "_4");
}

// Gathers the numbered fields of one booster so the code below can treat the three alike. The
// pointers lead into this popup, so writing through them changes its fields and they must not
// outlive it. Any number other than 1 or 2 yields the third slot.
UILevelPopup::Slot UILevelPopup::SlotOf(int booster) {
  switch (booster) {
    case 1:
      return {&tick1,   &add1,        &number1,   &booster1,
              &locked1, &lockedText1, &avaialbe1, &beginBooster1Popup};
    case 2:
      return {&tick2,   &add2,        &number2,   &booster2,
              &locked2, &lockedText2, &avaialbe2, &beginBooster2Popup};
    default:
      return {&tick3,   &add3,        &number3,   &booster3,
              &locked3, &lockedText3, &avaialbe3, &beginBooster3Popup};
  }
}

int UILevelPopup::Stock(int booster) {
  GameData* data = GameData::instance();
  if (!data) return 0;
  switch (booster) {
    case 1:
      return data->GetBeginFiveMoves();
    case 2:
      return data->GetBeginRainbow();
    default:
      return data->GetBeginBombBreaker();
  }
}

// Without a Configure the answer is 1, which leaves the boosters unlocked from the first level on.
int UILevelPopup::RequiredLevel(int booster) {
  Configure* configure = Configure::instance();
  if (!configure) return 1;
  switch (booster) {
    case 1:
      return configure->beginFiveMovesLevel;
    case 2:
      return configure->beginRainbowLevel;
    default:
      return configure->beginBombBreakerLevel;
  }
}

// Points straight at the flag inside the shared Configure, so writing through it is the selection
// itself. Callers must handle null, returned when there is no Configure.
bool* UILevelPopup::Selection(int booster) {
  Configure* configure = Configure::instance();
  if (!configure) return nullptr;
  switch (booster) {
    case 1:
      return &configure->beginFiveMoves;
    case 2:
      return &configure->beginRainbow;
    default:
      return &configure->beginBombBreaker;
  }
}

void UILevelPopup::Start() {
  LevelLoader* loader = LevelLoader::instance();
  level_ = loader ? loader->level : 0;
  // True only when the loader exists, which is why the code below may dereference it after testing
  // this flag alone.
  levelLoaded_ = loader && level_ > 0 && loader->HasLevelData();

  if (auto* title = levelText.get()) {
    Orvex::LocalizedText::Set(*title, "level.title", {std::to_string(level_)});
  }

  // The flags live in Configure and may still be set from an earlier popup; clearing them makes
  // them agree with the ticks, which ShowSlot hides.
  for (int booster = 1; booster <= 3; ++booster) {
    if (bool* selected = Selection(booster)) *selected = false;
  }

  GameData* data = GameData::instance();
  const int stars = data ? data->GetLevelStar(level_) : 0;
  platform::Image* images[] = {star1.get(), star2.get(), star3.get()};
  for (int i = 0; i < 3; ++i) {
    if (images[i]) images[i]->gameObject()->SetActive(i < stars);
  }

  if (auto* picture = cake.get()) picture->sprite = CakeSprite(levelLoaded_ ? loader->cake : 0);
  if (auto* label = targetText.get()) {
    if (levelLoaded_) {
      ShowTargetCaption(*label, *loader);
    } else {
      Orvex::LocalizedText::Set(*label, "level_popup.load_failed");
    }
  }
  if (auto* play = playButton.get(); play && !levelLoaded_) play->interactable = false;

  for (int booster = 1; booster <= 3; ++booster) ShowSlot(booster);

  // Hidden by default; RequestBestScores shows the panel again only when all its conditions hold.
  SetActive(FBLeaderboard, false);
  RequestBestScores();
}

void UILevelPopup::RequestBestScores() {
  BackEndManager* client = BackEndManager::Instance();
  const Configure* configure = Configure::instance();
  if (!client || !client->IsActive() || !FBLeaderboard || level_ <= 0 || !configure ||
      configure->FBLeaderboard.empty()) {
    return;
  }
  SetActive(FBLeaderboard, true);
  if (auto* picture = cake.get()) picture->gameObject()->SetActive(false);
  for (auto& row : topPlayers) {
    if (auto* r = row.get()) r->Hide();
  }
  ShowScoresStatus(kScoresLoadingKey);
  // Observing starts before the request is sent, so a reply delivered during the call itself would
  // not be missed.
  Orvex::MessageManager::main().AddObserver(
      BackEndManager::BestScoresMessageID,
      Orvex::MessageObserver::Of(this, &UILevelPopup::OnBestScores));
  observingScores_ = true;
  // The reply may come after the popup is gone, so the callback holds a Ref and tests it instead
  // of using a bare this.
  platform::Ref<UILevelPopup> self = this;
  client->GetBestScoresForLevel(level_, ScoresSettings::Instance().bestScoresShown,
                                [self](const Orvex::ScoresReply& reply) {
                                  if (!reply.ok && self) self->ShowScoresStatus(kScoresFailedKey);
                                });
}

// The message is a broadcast, so a result for another level, or one lacking either field, is
// ignored.
void UILevelPopup::OnBestScores(Orvex::Message& message) {
  const int* level = message.Get<int>("level");
  const auto* best = message.Get<BEMBestScoreResponse>("result");
  if (!level || *level != level_ || !best) return;
  const size_t shown = std::min(best->result.size(), topPlayers.size());
  // Walks the rows rather than the results: with 5 rows and 3 results, rows 1 to 3 are filled and
  // the last two hidden. Results beyond the last row are dropped.
  for (size_t i = 0; i < topPlayers.size(); ++i) {
    FBTopPlayerUI* row = topPlayers[i].get();
    if (!row) continue;
    if (i < shown) {
      row->Show(static_cast<int>(i + 1), best->result[i]);
    } else {
      row->Hide();
    }
  }
  ShowScoresStatus(shown == 0 ? kNoScoresKey : "");
}

// A key with no characters hides the line. The key must not be null, as its first character is
// read.
void UILevelPopup::ShowScoresStatus(const char* key) {
  if (auto* status = bestScoresStatus.get()) {
    Orvex::LocalizedText::Set(*status, key);
    status->gameObject()->SetActive(key[0] != '\0');
  }
}

// Removes the observer that RequestBestScores added; left in place, it would still refer to this
// popup after its destruction.
void UILevelPopup::OnDestroy() {
  if (!observingScores_) return;
  Orvex::MessageManager::main().RemoveObserver(
      BackEndManager::BestScoresMessageID,
      Orvex::MessageObserver::Of(this, &UILevelPopup::OnBestScores));
}

// The unlock level is compared with the level shown, not with the player's opened level: a booster
// that needs level 7 is locked in the popup of level 5 even for a player at level 20.
void UILevelPopup::ShowSlot(int booster) {
  Slot slot = SlotOf(booster);
  const int required = RequiredLevel(booster);
  *slot.available = required <= level_;
  platform::Text* number = slot.number->get();
  if (!*slot.available) {
    if (number) {
      number->text = "0";
      // The number's parent is its badge, so hiding it removes the count and its background
      // together.
      if (GameObject* parent = number->gameObject()->parent()) parent->SetActive(false);
    }
    SetActive(*slot.add, false);
    SetActive(*slot.tick, false);
    SetActive(*slot.booster, false);
    SetActive(*slot.locked, true);
    if (auto* text = slot.lockedText->get()) {
      Orvex::LocalizedText::Set(*text, "level_popup.booster_locked", {std::to_string(required)});
    }
    return;
  }
  const int stock = Stock(booster);
  SetActive(*slot.locked, false);
  SetActive(*slot.booster, true);
  if (number) {
    number->text = std::to_string(stock > 0 ? stock : 0);
    if (GameObject* parent = number->gameObject()->parent()) parent->SetActive(true);
    number->gameObject()->SetActive(true);
  }
  // The add sign stands in for missing stock. The tick is cleared without looking at the
  // selection, so RefreshBoosters must skip chosen boosters.
  SetActive(*slot.add, stock <= 0);
  SetActive(*slot.tick, false);
}

void UILevelPopup::RefreshBoosters() {
  for (int booster = 1; booster <= 3; ++booster) {
    bool* selected = Selection(booster);
    if (selected && *selected) continue;  // a chosen booster keeps its tick
    ShowSlot(booster);
  }
}

void UILevelPopup::BeginBoosterClick(int booster) {
  // SlotOf, Stock and Selection would treat any other number as booster 3, so it is rejected
  // first.
  if (booster < 1 || booster > 3) return;
  Slot slot = SlotOf(booster);
  if (!*slot.available) return;
  click_sound::Play();
  if (Stock(booster) > 0) {
    bool* selected = Selection(booster);
    if (!selected) return;
    // Selecting spends nothing here: the stock stays as it was and only the flag flips. Tick and
    // count are shown in turn, one replacing the other.
    const bool select = !*selected;
    SetActive(*slot.tick, select);
    if (auto* number = slot.number->get()) {
      number->gameObject()->SetActive(!select);
      // Its badge goes too: an empty badge reads as a count gone missing.
      if (GameObject* badge = number->gameObject()->parent()) badge->SetActive(!select);
    }
    *selected = select;
  } else if (auto* opener = slot.popup->get()) {
    opener->OpenPopup();
  }
}

void UILevelPopup::PlayButtonClick(AnimatedButton* animatedButton) {
  click_sound::Play();
  if (!levelLoaded_) return;
  if (level_lives::Lives() <= 0) {
    // No life to play with: the lives popup (refill or wait) instead of the level.
    if (auto* popup = GetComponent<Popup>()) popup->Close();
    if (MapScene* map = MapScene::instance()) map->LifeButtonClick();
    return;
  }
  // Disabled before the fade begins, so that a second tap does not start the transition again.
  if (animatedButton) animatedButton->interactable = false;
  if (auto* fade = transition.get()) fade->PerformTransition();
}
