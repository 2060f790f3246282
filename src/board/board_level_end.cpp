// Level end: the score's stars, the record of a won level, the branches of the end-of-turn
// decision (out-of-moves offer, win on the last move, lose with the skip offer after repeated
// failures), the pre-win auto-play that turns the moves left into special pieces and explodes
// them, praise after long cascades and the one advert of a level.
//
// The turn loop reaches this file through its hooks (ConnectLevelEnd); the popups call back
// into SaveLevelInfo, ShowAds and SendMyScore.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "framework/ads/advertisement_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/message_manager.h"
#include "platform/clock.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "progress/analytics_events.h"
#include "progress/game_data.h"
#include "progress/level_lives.h"

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kStarFlightSeconds = 0.2f;
const Vec3 kStarArc{1, 1, 0};  // the flight bulges up and to the right
// Detonations after which the pre-win play gives up on pieces that refuse to go (a cage that keeps
// taking the hit, a piece stuck mid-destruction) and shows the win popup anyway.
constexpr int kMaxDetonations = 2000;

int CurrentLevel() {
  const LevelLoader* loader = LevelLoader::instance();
  return loader ? loader->level : 0;
}

bool IsSpecial(const Item& piece) {
  return piece.type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(piece.type);
}

}  // namespace

// [SECTION] Hooks.

void Board::ConnectLevelEnd() {
  hooks.offerMoreMoves = [this] { OfferMoreMoves(); };
  hooks.winOrLose = [this] { WinOrLose(); };
  hooks.preWinAutoPlay = [this] { StartSequence(PreWinAutoPlay()); };
  hooks.showInspiringPopup = [this] { ShowInspiringPopup(); };
}

// [SECTION] Score and stars.

void Board::ReachScoreTargets() {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return;
  // A score target is no count of pieces: what is left of it is the points still to make.
  for (int k = 1; k <= 4; ++k) {
    if (loader->TargetType(k) == TARGET_TYPE::SCORE) {
      SetTargetLeft(k, std::max(0, loader->TargetAmount(k) - score));
    }
  }
}

int Board::StarsOf(int points) {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return 0;
  if (points < loader->score1Star) return 0;
  if (points < loader->score2Star) return 1;
  if (points < loader->score3Star) return 2;
  return 3;
}

void Board::SaveLevelInfo() {
  const int level = CurrentLevel();
  star = StarsOf(score);
  if (GameData* data = GameData::instance()) {
    const Configure* configure = Configure::instance();
    const int bonus = !configure  ? 0
                      : star == 3 ? configure->bonus3Star
                      : star == 2 ? configure->bonus2Star
                      : star == 1 ? configure->bonus1Star
                                  : 0;
    data->SaveLevelWin(level, score, star, configure ? configure->maxLevel : 0, bonus);
    if (bonus != 0) {
      Orvex::AnalyticsManager::TrackObtainedCoins(analytics_events::kCoinsLevelWin, bonus);
    }
  }
  StartSequence(SendMyScore());
}

platform::Sequence Board::SendMyScore() {
  co_await platform::NextFrame();
  // The scores client, when one runs, sends the won level's score to the server.
  Orvex::MessageManager::main().PostNotification(
      "BackEndManager.AddScore", this,
      std::make_shared<Orvex::MessageData>(
          Orvex::MessageData{{"level", CurrentLevel()}, {"score", score}, {"stars", star}}));
  ShowWinPopupButton();
}

// [SECTION] Advert.

void Board::ShowAds() {
  if (!enableLevelAd) return;
  enableLevelAd = false;
  StartSequence(ShowAdsAfterDelay());
}

platform::Sequence Board::ShowAdsAfterDelay() {
  co_await platform::Wait(0.1f);
  const GameData* data = GameData::instance();
  Orvex::AdvertisementManager::ShowInterstitial(data ? data->openedLevel : 0, nullptr,
                                                Orvex::InterstitialKind::Any);
}

// [SECTION] End-of-turn branches.

void Board::OfferMoreMoves() {
  const Configure* configure = Configure::instance();
  const int offers = configure ? static_cast<int>(configure->keepPlayingValues.size()) : 0;
  if (IsLevelCompleted() || moveLeft != 2 || addMovesDeclined ||
      GameObject::Find("OutOfMovesPopup(Clone)") || GameObject::Find("OutOfMovesPopup2(Clone)") ||
      keepPlayingCount >= offers) {
    return;
  }
  state = GAME_STATE::OPENING_POPUP;
  keepPlayingCount += 1;
  const bool video = addMovesVideoPopup && Orvex::AdvertisementManager::IsRewardedVideoReady();
  OpenPopup(video ? addMovesVideoPopup : addMovesPopup);
}

void Board::WinOrLose() {
  AudioManager* audio = AudioManager::instance();
  if (IsLevelCompleted()) {
    Orvex::AnalyticsManager::TrackLevelProgression(CurrentLevel());
    SaveLevelInfo();
    level_lives::Won();
    state = GAME_STATE::OPENING_POPUP;
    OpenPopup(winPopup);
    if (audio) audio->PopupWinAudio();
    ShowAds();
    return;
  }
  state = GAME_STATE::OPENING_POPUP;
  const int level = CurrentLevel();
  Orvex::AnalyticsManager::TrackBase(analytics_events::kLevelFailed,
                                     {{"level", level}, {"score", score}});
  // Failed attempts are counted for the highest opened level only.
  if (const GameData* data = GameData::instance(); data && data->openedLevel == level) {
    const int tries = platform::EnginePrefs::GetInt("TrysN", 0) + 1;
    numberOfTrys = tries;
    platform::EnginePrefs::SetInt("TrysN", tries);
    platform::EnginePrefs::SetInt("TrysL", level);
    platform::EnginePrefs::Save();
  }
  OpenPopup(numberOfTrys < trysToSkip ? losePopup : skipLevelPopup);
  if (audio) audio->PopupLoseAudio();
  ShowAds();
}

// [SECTION] Praise.

void Board::ShowInspiringPopup() {
  const int r = platform::Random::Range(0, 3);
  AudioManager* audio = AudioManager::instance();
  Ref<PopupOpener> opener = r == 0 ? amazingPopup : r == 1 ? excellentPopup : greatPopup;
  if (audio) {
    if (r == 0) audio->amazingAudio();
    if (r == 1) audio->exellentAudio();
    if (r == 2) audio->greatAudio();
  }
  StartSequence(InspiringPopup(opener, r));
}

platform::Sequence Board::InspiringPopup(Ref<PopupOpener> popupOpener, int encouraging) {
  showingInspiringPopup = true;
  OpenPopup(popupOpener);
  co_await platform::Wait(1.0f);
  ClosePopup(encouraging == 0   ? "AmazingPopup(Clone)"
             : encouraging == 1 ? "ExcellentPopup(Clone)"
                                : "GreatPopup(Clone)");
  co_await platform::Wait(1.0f);
  showingInspiringPopup = false;
}

// [SECTION] Pre-win auto-play.

std::vector<Ref<Item>> Board::GetRandomItems(int number) const {
  std::vector<Ref<Item>> candidates;
  for (const Ref<Item>& piece : GetListItems()) {
    if (piece && piece->node && piece->IsCookie()) candidates.push_back(piece);
  }
  std::vector<Ref<Item>> chosen;
  while (static_cast<int>(chosen.size()) < number && !candidates.empty()) {
    const int k = platform::Random::Range(0, static_cast<int>(candidates.size()));
    chosen.push_back(candidates[static_cast<size_t>(k)]);
    candidates.erase(candidates.begin() + k);
  }
  return chosen;
}

std::vector<Ref<Item>> Board::GetAllSpecialItems() const {
  std::vector<Ref<Item>> specials;
  for (const Ref<Item>& piece : GetListItems()) {
    if (piece && IsSpecial(*piece)) specials.push_back(piece);
  }
  return specials;
}

void Item::SetRandomNextType() {
  if (!IsCookie()) return;
  switch (platform::Random::Range(0, 3)) {
    case 0:
      next = GetColumnBreaker(type);
      break;
    case 1:
      next = GetRowBreaker(type);
      break;
    default:
      next = GetBombBreaker(type);
      break;
  }
}

platform::Sequence Board::FlyGoldStar(Ref<Item> piece) {
  const Vec3 from = MovesCounterPosition();
  GameObject* star = Configure::ShowsPresentation()
                         ? platform::Resources::Instantiate(Configure::StarGold(), nullptr)
                         : nullptr;
  Ref<GameObject> flying = star;
  if (star) {
    star->transform().SetPosition(from);
    // It leaves from the top bar: drawn over the UI.
    if (auto* renderer = star->GetComponent<platform::SpriteRenderer>()) renderer->onTopUI = true;
  }
  // The flight ends on the frame its frame times add up to its length; only the star moves.
  // (Named, not a temporary of the co_await: g++ 12 may destroy such temporaries twice.)
  const auto place = [flying, piece, from](float t) {
    const float k = std::clamp(t / kStarFlightSeconds, 0.0f, 1.0f);
    if (GameObject* object = flying.get(); object && piece) {
      const Vec3 to = piece->transform().position();
      object->transform().SetPosition(from + (to - from) * k +
                                      kStarArc * std::sin(std::numbers::pi_v<float> * k));
    }
  };
  co_await platform::WaitFrameTime(kStarFlightSeconds, place);
  if (GameObject* object = flying.get()) GameObject::Destroy(object);
}

platform::Sequence Board::PreWinAutoPlay() {
  HideHint();
  dropTime = 1;
  state = GAME_STATE::OPENING_POPUP;
  co_await platform::Wait(0.5f);
  OpenPopup(completedPopup);
  if (AudioManager* audio = AudioManager::instance()) audio->PopupCompletedAudio();
  co_await platform::Wait(1.0f);
  ClosePopup("CompletedPopup(Clone)");
  co_await platform::Wait(0.5f);

  state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
  for (const Ref<Item>& piece : GetRandomItems(moveLeft)) {
    if (!piece) continue;
    piece->SetRandomNextType();
    piece->nextSound = false;
    moveLeft -= 1;
    if (hooks.decreaseMoves) hooks.decreaseMoves(true);
    co_await FlyGoldStar(piece);
    if (piece) piece->Destroy(false);
    co_await platform::Wait(0.1f);
  }

  co_await platform::Wait(0.5f);
  int detonations = 0;
  for (auto specials = GetAllSpecialItems(); !specials.empty() && detonations < kMaxDetonations;
       specials = GetAllSpecialItems()) {
    while (!specials.empty() && detonations < kMaxDetonations) {
      const Ref<Item> chosen = specials[static_cast<size_t>(
          platform::Random::Range(0, static_cast<int>(specials.size())))];
      ++detonations;
      if (chosen && chosen->type == ITEM_TYPE::COOKIE_RAINBOW) {
        if (const LevelLoader* loader = LevelLoader::instance()) {
          chosen->DestroyItemsSameColor(loader->RandomColor());
        }
      }
      if (chosen) chosen->Destroy(false);
      co_await platform::PollGameState([this] { return destroyingItems <= 0; });
      co_await platform::EndOfFrame();
      Drop();
      co_await platform::PollGameState([this] { return droppingItems <= 0; });
      co_await platform::EndOfFrame();
      specials = GetAllSpecialItems();
    }
    // The cascades of a resolution may leave new special pieces, which go off in their turn. Colour
    // clears restart resolutions of their own, so every one of them is waited for.
    FindMatches();
    co_await platform::PollGameState([this] { return matching <= 0; });
  }
  if (detonations >= kMaxDetonations) {
    platform::Log::Warning("pre-win play: special pieces still on the board after " +
                           std::to_string(kMaxDetonations) + " detonations; level ends");
  }

  co_await platform::PollGameState([this] { return destroyingItems <= 0; });
  co_await platform::EndOfFrame();
  co_await platform::PollGameState([this] { return droppingItems <= 0; });
  co_await platform::EndOfFrame();
  co_await platform::Wait(0.5f);

  state = GAME_STATE::OPENING_POPUP;
  Orvex::AnalyticsManager::TrackLevelProgression(CurrentLevel());
  SaveLevelInfo();
  level_lives::Won();
  if (AudioManager* audio = AudioManager::instance()) audio->PopupWinAudio();
  OpenPopup(winPopup);
}
