/*
 * Runs the map screen: its labels, its scrolling, its popups and the back key. Start settles
 * lives, fills the labels, may start an automatic popup and brings the current level into view;
 * Update then refreshes the canvas height, the arrow button and the back key each frame. Positions
 * are in canvas units of a 720-wide screen, and an offset is the y of the scrolled content, so
 * moving up the path makes it more negative. scrollGeneration_ is shared by the scrolling methods
 * and lets a newer movement end an older smooth scroll.
 */
#include "map/map_scene.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "board/configure.h"
#include "board/level_loader.h"
#include "map/back_key.h"
#include "map/click_sound.h"
#include "map/map_scroll_view.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map/ui_level.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/engine_prefs.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/single_instance.h"
#include "platform/ui.h"
#include "progress/daily_rewards.h"
#include "progress/game_data.h"
#include "progress/level_lives.h"
#include "progress/lifes_add_counter2.h"
#include "progress/progress_keys.h"

using platform::GameObject;
using platform::Vec3;

namespace {

int OpenedLevel() {
  GameData* data = GameData::instance();
  return data ? data->GetOpendedLevel() : 1;
}

// Popups are recognised by object name alone, so the k...PopupName constants must match the names
// the opened popups carry.
bool Exists(const char* name) {
  return GameObject::Find(name) != nullptr;
}

void Open(const platform::Ref<PopupOpener>& opener) {
  if (auto* o = opener.get()) o->OpenPopup();
}

}  // namespace

MapScene* MapScene::instance() {
  return platform::SingleInstance<MapScene>::Get();
}

void MapScene::Awake() {
  platform::SingleInstance<MapScene>::Claim(this);
}

void MapScene::OnDestroy() {
  platform::SingleInstance<MapScene>::Release(this);
}

std::string MapScene::StarTotalText() {
  GameData* data = GameData::instance();
  const int64_t opened = OpenedLevel();
  // Walks the entries, not the level numbers, so the work is bounded by the record's size; each
  // level counts once, with the stars of its first entry (as GetLevelStar reads them).
  std::map<int, int> best;
  if (data) {
    for (const auto& entry : data->levelStatistics) {
      if (entry.level_number < 1 || entry.level_number > opened) continue;
      // Stars outside 0 to 3 are clamped, so a bad entry can't push the total above the maximum
      // shown after the slash.
      best.try_emplace(entry.level_number, std::clamp(entry.level_star, 0, 3));
    }
  }
  int64_t stars = 0;
  for (const auto& [level, count] : best) stars += count;
  // With 5 levels opened and 7 stars earned the text is "7/15". The 64-bit type keeps the
  // multiplication from overflowing.
  return std::to_string(stars) + "/" + std::to_string(opened * 3);
}

void MapScene::Start() {
  // A level left without a win (lost, quit, or the game closed in it) costs its life here.
  level_lives::Settle();
  const int width = std::max(1, platform::Screen::width());
  // A 1080 by 1920 screen gives 1920 / 1080 * 720 = 1280. The width is at least 1, so a zero-sized
  // window doesn't divide by zero.
  canvasHeight = static_cast<float>(platform::Screen::height()) / static_cast<float>(width) * 720;
  UpdateCoinAmountLabel();

  Configure* configure = Configure::instance();
  // A requested level popup goes before the daily rewards, so the two are not started together. A
  // level above maxLevel is ignored and the rewards get their turn.
  if (configure && configure->autoPopup > 0 && configure->autoPopup <= configure->maxLevel) {
    StartSequence(AutoPopup());
  } else if (dailyRewardsPopup) {
    StartSequence(AutoDailyRewards());
  }

  if (auto* label = starText.get()) label->text = StarTotalText();

  float targetY = CurrentLevelY();
  LevelLoader* loader = LevelLoader::instance();
  // A level held by the loader takes precedence over the current one, so the map opens at that
  // level. This applies only to the direct placement below; GoToLevel looks for the current level
  // itself.
  if (loader && loader->level > 0) targetY = LevelChildY(loader->level);

  if (isFirstLaunch) {
    StartSequence(GoToLevel());
    isFirstLaunch = false;
  } else {
    PlaceContent(canvasHeight * 0.5f - targetY);
  }
}

float MapScene::LevelChildY(int level) const {
  GameObject* container = levels.get();
  if (!container) return 0;
  auto* child = container->transform().GetChild(level);
  return child ? child->localPosition.y : 0;
}

// A zero vector means that no button is CURRENT; CurrentLevelY and GoToLevel test for it.
Vec3 MapScene::TargetPosition() const {
  GameObject* container = levels.get();
  if (!container) return Vec3::Zero();
  for (const auto& child : container->children()) {
    if (auto* button = child->GetComponent<UILevel>();
        button && button->status == MAP_LEVEL_STATUS::CURRENT) {
      return child->transform().localPosition;
    }
  }
  return Vec3::Zero();
}

float MapScene::CurrentLevelY() const {
  const float y = TargetPosition().y;
  return y != 0 ? y : LevelChildY(OpenedLevel());  // before the buttons have started
}

// The offset that puts the current level at mid-screen: with a canvas height of 1280 and the level
// at y 2000 it is 640 - 2000 = -1360.
float MapScene::CurrentLevelOffset() const {
  return canvasHeight * 0.5f - CurrentLevelY();
}

float MapScene::ContentY() const {
  GameObject* content = scrollContent.get();
  return content ? content->transform().localPosition.y : 0;
}

// This does not end a running SmoothScroll, whose next step would overwrite the new position; a
// caller that jumps during one must raise scrollGeneration_ first.
void MapScene::PlaceContent(float y) {
  if (auto* view = scrollView.get()) {
    view->StopMotion();
    view->SetOffset(y);
  } else if (GameObject* content = scrollContent.get()) {
    content->transform().localPosition = {0, y, 0};
  }
}

// Moves the content in a straight line. t grows by the fixed time step once per physics step, so
// any distance takes about one second.
platform::Sequence MapScene::SmoothScroll(Vec3 target) {
  if (target.y > 0) target.y = 0;
  if (auto* view = scrollView.get()) {
    target.y = view->Clamp(target.y);
    view->StopMotion();
    // Reads and drops a scroll noted before this call; otherwise the first check in the loop would
    // take it for a new one and stop at once.
    view->TakePlayerScrolled();
  }
  GameObject* content = scrollContent.get();
  if (!content) co_return;
  // Each run remembers its own number. When a later run or a jump raises the counter, this one
  // stops at its next step without moving the content.
  const int generation = ++scrollGeneration_;
  scrolling_ = true;
  const Vec3 start = content->transform().localPosition;
  float t = platform::Time::fixedDeltaTime;
  while (t <= 1) {
    co_await platform::PhysicsStep();
    // A newer scroll, or the player's own finger, takes over.
    if (generation != scrollGeneration_) co_return;
    if (auto* view = scrollView.get(); view && (view->touching() || view->TakePlayerScrolled())) {
      scrolling_ = false;
      co_return;
    }
    // The content may have gone away during the wait, so it is checked again before the pointer is
    // used.
    if (!scrollContent) co_return;
    content->transform().localPosition = Vec3::Lerp(start, target, t);
    t += platform::Time::fixedDeltaTime;
  }
  // The last t in the loop usually falls short of 1, so the exact end position is set here.
  content->transform().localPosition = target;
  scrolling_ = false;
}

// Waits frame by frame until some level button is CURRENT. The height and position are read after
// the wait, so a window resized meanwhile is still centred correctly.
platform::Sequence MapScene::GoToLevel() {
  while (TargetPosition() == Vec3::Zero()) co_await platform::NextFrame();
  co_await SmoothScroll({0, canvasHeight * 0.5f - TargetPosition().y, 0});
}

platform::Sequence MapScene::AutoPopup() {
  co_await platform::Wait(0.5f);
  Configure* configure = Configure::instance();
  if (!configure) co_return;
  if (LevelLoader* loader = LevelLoader::instance()) {
    // The level is loaded before the popup opens, and autoPopup is then cleared so that the next
    // Start doesn't repeat the request.
    loader->level = configure->autoPopup;
    loader->LoadLevel(false);
  }
  configure->autoPopup = 0;
  Open(levelPopup);
  co_await platform::Wait(0.5f);
}

platform::Sequence MapScene::AutoDailyRewards() {
  co_await platform::Wait(kDailyRewardsDelay);
  // Another popup (a level the player opened meanwhile) keeps the screen.
  if (GameObject* canvas = GameObject::Find("Canvas")) {
    for (const auto& child : canvas->children()) {
      if (child->activeSelf() && child->GetComponent<Popup>()) co_return;
    }
  }
  const int today = static_cast<int>(
      std::chrono::floor<std::chrono::days>(platform::Time::Now().time_since_epoch()).count());
  // The stored value is a whole day number; the default -1 stands for no offer yet. The day is
  // saved only once rewards are available, so a visit without any leaves a later visit the same
  // day free to offer them.
  if (platform::EnginePrefs::GetInt(EngineKeys::DailyRewardsOfferDay, -1) == today) co_return;
  if (!DailyRewards::instance()->CheckRewards()) co_return;
  platform::EnginePrefs::SetInt(EngineKeys::DailyRewardsOfferDay, today);
  DailyRewardsButtonClick();
}

void MapScene::Update() {
  // The desktop window may be resized; the canvas keeps its width of 720.
  const int width = std::max(1, platform::Screen::width());
  // Refreshed before UpdateFoundTarget, which measures the visible range with it.
  canvasHeight = static_cast<float>(platform::Screen::height()) / static_cast<float>(width) * 720;
  UpdateFoundTarget();
  HandleBackKey();
}

void MapScene::UpdateFoundTarget() {
  GameObject* button = foundTarget.get();
  if (!button) return;
  const float a = CurrentLevelOffset();
  const float b = ContentY();
  // b equals a when the level is centred, and b - a is how far above the centre it sits. With
  // height 1280 and a = -1360 the arrow hides while b is between -1800 and -970; the 200 and 250
  // margins count a level near the bottom or top edge as out of view.
  const bool onScreen = a - canvasHeight * 0.5f + 200 < b && b < a + canvasHeight * 0.5f - 250;
  if (onScreen) {
    button->SetActive(false);
  } else {
    button->SetActive(true);
    button->transform().localScale = Vec3::One();
    // The arrow points the way to the current level: up the path or down it.
    button->transform().localRotation = b > a ? 0.0f : 180.0f;
  }
}

// One press closes one popup; the app quits only when none was open. Closing the level popup also
// hides the first child of "Help", if there is one.
void MapScene::HandleBackKey() {
  if (!back_key::Pressed()) return;
  GameObject* popup = back_key::CloseTopmostPopup();
  if (!popup) {
    platform::App::Current().Quit();
    return;
  }
  if (popup->name() != kLevelPopupName) return;
  if (GameObject* help = GameObject::Find("Help")) {
    if (auto* first = help->transform().GetChild(0)) first->gameObject().SetActive(false);
  }
}

void MapScene::CoinButtonClick() {
  if (!Exists(kShopPopupName)) Open(shopPopup);
}

void MapScene::LifeButtonClick() {
  LIFESAddCounter2* counter = LIFESAddCounter2::instance();
  if (!counter) return;
  // Opens nothing when lives are at the cap, or while the life or shop popup is already there.
  if (counter->GetLife() < LIFESAddCounter2::Shared().CapOfLife && !Exists(kLifePopupName) &&
      !Exists(kShopPopupName)) {
    Open(lifePopup);
  }
}

void MapScene::LuckySpinButtonClick() {
  if (!Exists(kLuckySpinPopupName)) Open(luckySpinPopup);
}

void MapScene::SettingsButtonClick() {
  Open(settingPopup);
}

void MapScene::FreeCoinsButtonClick() {
  Open(freeCoinsPopup);
}

void MapScene::DailyRewardsButtonClick() {
  // AutoDailyRewards comes through here too, so a tap and the automatic offer don't stack two
  // popups.
  if (!Exists(kDailyRewardsPopupName)) Open(dailyRewardsPopup);
}

void MapScene::ShowGenericPrice() {
  Open(genericPricePopup);
}

void MapScene::FoundTargetButtonClick() {
  ButtonClickAudio();
  platform::Log::Info("Found");
  // The offset is worked out at the tap, and SmoothScroll then limits it to the view's range.
  StartSequence(SmoothScroll({0, CurrentLevelOffset(), 0}));
}

void MapScene::FoundTargetButtonClick2() {
  ButtonClickAudio();
  platform::Log::Info("Found2");
  ++scrollGeneration_;  // a jump ends any smooth scroll
  // Jumps without animation to the centring offset plus kFoundTargetJumpAbove, so a positive value
  // leaves the level that far above mid-screen.
  PlaceContent(canvasHeight * 0.5f + kFoundTargetJumpAbove - CurrentLevelY());
}

void MapScene::UpdateCoinAmountLabel() {
  GameData* data = GameData::instance();
  // Shows 0 while there is no GameData.
  if (auto* label = coinText.get()) label->text = std::to_string(data ? data->GetPlayerCoin() : 0);
}

void MapScene::ButtonClickAudio() {
  click_sound::Play();
}
