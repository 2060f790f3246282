// The play screen rendered off screen, as a player sees it: at the start of a level, in the middle
// of a cascade, during the pre-win auto-play, with the win popup, with the lose popup, with the
// out-of-moves offer and with a booster armed and a booster's purchase popup; and with adverts:
// the banner, the video offer and the advert itself.
// SUGARFALL_KEEP_SCREENS=<folder> keeps the pictures for review.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <tuple>

#include "board/screen/booster.h"
#include "board/screen/ui_top.h"
#include "framework/ads/advertisement_manager.h"
#include "framework/core/dispatcher.h"
#include "framework/localization/localization_manager.h"
#include "level_end_support.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "platform/sdl/offscreen.h"
#include "support/drawn_both_ways.h"
#include "support/screen_pixels.h"
#include "support/text_fit.h"

using level_end::MatchingSwaps;
using level_end::PlayScreen;

namespace {

using screen_pixels::PixelAt;
using screen_pixels::Rgb;
using screen_pixels::Surface;

// A real level of the game: level 6 fills the 9 x 9 board.
class PlayScreens : public ::testing::Test {
 protected:
  void Open(int level = 6, level_end::Options options = {}) {
    options.gameLevel = level;
    options.levelNumber = level;
    options.openedLevel = level;
    options.boosterStock = 2;
    screen = std::make_unique<PlayScreen>(level_end::Level{}, options);
    ASSERT_TRUE(screen->Start());
  }
  ~PlayScreens() override {
    const char* keep = std::getenv("SUGARFALL_KEEP_SCREENS");
    if (!keep || !screen) return;
    std::error_code ignored;
    std::filesystem::create_directories(keep, ignored);
    for (const auto& entry :
         std::filesystem::directory_iterator(screen->app().dataDir(), ignored)) {
      if (entry.path().extension() != ".png") continue;
      std::filesystem::copy_file(entry.path(),
                                 std::filesystem::path(keep) / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing, ignored);
    }
  }
  Surface Render(const std::string& name) {
    const auto file = screen->app().dataDir() / name;
    EXPECT_TRUE(platform::RenderToPng(720, 1280, file)) << name;
    return Surface(IMG_Load(file.c_str()), SDL_FreeSurface);
  }
  // The screen pixel of a world point (the camera shows 16 units over 1280 pixels).
  static std::pair<int, int> Pixel(platform::Vec3 world) {
    return {static_cast<int>(360 + world.x * 80), static_cast<int>(640 - world.y * 80)};
  }
  // Level 6 with this balance (in this language) at two moves left, its keep-playing offer open.
  void OpenTheOffer(int coins, const char* language = "en") {
    Open(6, {.coins = coins});
    Orvex::LocalizationManager::SetLanguage(language);
    ShowMovesLeft(2);
    screen->board()->OfferMoreMoves();
    screen->app().Advance(0.8);
    ASSERT_TRUE(screen->Exists("OutOfMovesPopup(Clone)"));
  }
  // The moves left, on the board and on the top bar.
  void ShowMovesLeft(int moves) {
    Board* board = screen->board();
    board->moveLeft = moves;
    board->UITop->moves = moves + 1;
    board->UITop->DecreaseMoves(false);
  }
  // The last move of the level: its score on the top bar, no move left, then the decision.
  void EndTheLevel(bool won) {
    Board* board = screen->board();
    board->score = won ? 5200 : 1900;
    board->hooks.updateScore(board->score);
    if (won) {
      for (int k = 1; k <= 4; ++k) board->SetTargetLeft(k, 0);
    }
    board->moveLeft = 0;
    board->UITop->moves = 1;
    board->UITop->DecreaseMoves(false);
    screen->app().Advance(0.6);
    board->WinOrLose();
  }

  std::unique_ptr<PlayScreen> screen;
};

TEST_F(PlayScreens, Start) {
  Open();
  Surface frame = Render("play_start.png");
  ASSERT_TRUE(frame);
  // The top bar is drawn across the top and the booster bar across the bottom.
  EXPECT_GT(PixelAt(frame.get(), 360, 10).Brightness(), 300);
  EXPECT_LT(PixelAt(frame.get(), 360, 1270).Brightness(), 500) << "the chocolate booster bar";
  // A piece sits where the board says its cell is.
  const auto [x, y] = Pixel(screen->board()->NodeWorldPosition(4, 4));
  const Rgb piece = PixelAt(frame.get(), x, y);
  EXPECT_GT(std::max({piece.r, piece.g, piece.b}) - std::min({piece.r, piece.g, piece.b}), 60)
      << "a coloured piece at the board's centre";
}

TEST_F(PlayScreens, MidCascade) {
  Open(6, {.fastForward = false});
  const auto moves = MatchingSwaps(*screen->board());
  ASSERT_FALSE(moves.empty());
  const auto& move = moves.front();
  screen->app().Drag(screen->board()->NodeWorldPosition(move.i, move.j),
                     screen->board()->NodeWorldPosition(move.i2, move.j2));
  ASSERT_TRUE(screen->app().RunUntil([&] { return screen->board()->destroyingItems > 0; }, 2));
  screen->app().Advance(0.12);
  Surface frame = Render("play_cascade.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(screen->board()->destroyingItems + screen->board()->droppingItems, 0);
}

// Merging the sprites of one texture into geometry calls changes no pixel of a busy frame (level
// 25: waffles and chocolate), at the size of the screen and at a smaller, uneven scale where the
// board's borders reach past the picture's edge.
TEST_F(PlayScreens, MidCascadeDrawnByTextureHasThePixelsOfSpriteBySprite) {
  Open(25, {.fastForward = false});
  const auto moves = MatchingSwaps(*screen->board());
  ASSERT_FALSE(moves.empty());
  screen->Swap(moves.front().i, moves.front().j, moves.front().i2, moves.front().j2);
  ASSERT_TRUE(screen->app().RunUntil([&] { return screen->board()->destroyingItems > 0; }, 2));
  screen->app().Advance(0.12);
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{388, 691}}) {
    SCOPED_TRACE(width);
    const auto drawn = screen_pixels::DrawnBothWays(width, height);
    EXPECT_EQ(drawn.differingPixels, 0);
    EXPECT_GT(drawn.mergedSprites, drawn.commands / 2) << "most of the frame goes through geometry";
    EXPECT_LT(drawn.batches, drawn.mergedSprites / 2) << "sprites of one texture share a call";
  }
}

TEST_F(PlayScreens, PiecesFallingInShowOnlyOverTheBoard) {
  Open(6, {.fastForward = false});
  Board* board = screen->board();
  const auto moves = MatchingSwaps(*board);
  ASSERT_FALSE(moves.empty());
  screen->Swap(moves.front().i, moves.front().j, moves.front().i2, moves.front().j2);
  // A new piece on its way in, still above the top row's cells.
  const float above = board->NodeWorldPosition(0, 0).y + Board::NodeSize() * 0.75f;
  Item* falling = nullptr;
  ASSERT_TRUE(screen->app().RunUntil(
      [&] {
        for (const auto& piece : board->GetListItems()) {
          if (piece && piece->transform().position().y > above) falling = piece.get();
        }
        return falling != nullptr;
      },
      5));
  Surface frame = Render("play_falling_in.png");
  ASSERT_TRUE(frame);
  auto* renderer = falling->GetComponent<platform::SpriteRenderer>();
  renderer->SetEnabled(false);
  Surface without = Render("play_falling_in_hidden.png");
  renderer->SetEnabled(true);
  std::filesystem::remove(screen->app().dataDir() / "play_falling_in_hidden.png");
  const auto [x, y] = Pixel(falling->transform().position());
  const Rgb shown = PixelAt(frame.get(), x, y), hidden = PixelAt(without.get(), x, y);
  EXPECT_EQ(std::tie(shown.r, shown.g, shown.b), std::tie(hidden.r, hidden.g, hidden.b))
      << "a piece above the board is not drawn over the target panel";
}

TEST_F(PlayScreens, ScoreLevelShowsItsGoal) {
  Open(3);
  ASSERT_EQ(screen->loader()->TargetType(1), TARGET_TYPE::SCORE);
  EXPECT_TRUE(screen->Exists("TargetPanel/Target1"));
  EXPECT_EQ(screen->TextOf("TargetPanel/Target1/Amount"),
            std::to_string(screen->loader()->TargetAmount(1)));
  ASSERT_TRUE(Render("play_score_goal.png"));
}

// The target panel hangs above the board's top row and the booster bar stands below its bottom
// row, whatever the window's shape; a 700 x 500 window is the wide case.
TEST_F(PlayScreens, EveryWindowShapeKeepsTheHudOffTheBoard) {
  Open();
  platform::HeadlessApp& app = screen->app();
  Board* board = screen->board();
  const int rows = screen->loader()->row;
  const float half = Board::NodeSize() / 2;
  auto edgeOf = [&](const char* name, bool top) {
    auto* rect = platform::GameObject::Find(name)->GetComponent<platform::RectTransform>();
    const platform::Vec3 pivot = rect->transform().position();
    const float height = rect->rectSize().y;
    const float y = top ? pivot.y + (1 - rect->pivot.y) * height : pivot.y - rect->pivot.y * height;
    return app.CanvasToScreen({pivot.x, y}).y;
  };
  const std::pair<int, int> windows[] = {
      {720, 1280}, {540, 1280}, {375, 500}, {700, 500}, {450, 1050}};
  for (const auto& [width, height] : windows) {
    app.backend().SetScreenSize(width, height);
    app.Step(2);
    EXPECT_NEAR(edgeOf("TopBar", true), static_cast<float>(height), 1)
        << "the top bar stays at the top of " << width << " x " << height;
    const float boardTop =
        app.WorldToScreen(board->NodeWorldPosition(0, 0) + platform::Vec3{0, half, 0}).y;
    const float boardBottom =
        app.WorldToScreen(board->NodeWorldPosition(rows - 1, 0) - platform::Vec3{0, half, 0}).y;
    EXPECT_GE(edgeOf("TargetPanel", false), boardTop - 1) << width << " x " << height;
    EXPECT_LE(edgeOf("BoosterBar", true), boardBottom + 1) << width << " x " << height;
    EXPECT_LE(edgeOf("TargetPanel", true), static_cast<float>(height) + 1) << "on screen";
  }
  ASSERT_TRUE(platform::RenderToPng(700, 500, app.dataDir() / "play_wide_window.png"));
}

TEST_F(PlayScreens, WinPopup) {
  Open();
  EndTheLevel(/*won=*/true);
  screen->app().Advance(2.6);
  ASSERT_TRUE(screen->Exists("WinPopup(Clone)/Buttons"));
  Surface frame = Render("play_win_popup.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(PixelAt(frame.get(), 360, 1000).Brightness(), 600) << "the popup's cream card";
  EXPECT_LT(PixelAt(frame.get(), 15, 1270).Brightness(), 250) << "the play screen is dimmed";
}

TEST_F(PlayScreens, LosePopup) {
  Open();
  EndTheLevel(/*won=*/false);
  screen->app().Advance(1.0);
  ASSERT_TRUE(screen->Exists("LosePopup(Clone)"));
  Surface frame = Render("play_lose_popup.png");
  ASSERT_TRUE(frame);
  EXPECT_LT(PixelAt(frame.get(), 15, 1270).Brightness(), 250) << "the play screen is dimmed";
}

TEST_F(PlayScreens, PreWinAutoPlay) {
  Open(6, {.fastForward = false});
  Board* board = screen->board();
  for (int k = 1; k <= 4; ++k) board->SetTargetLeft(k, 0);
  ShowMovesLeft(5);
  board->hooks.updateScore(2600);
  board->StartSequence(board->PreWinAutoPlay());
  ASSERT_TRUE(screen->app().RunUntil(
      [&] { return board->moveLeft == 3 && screen->Exists("StarGold(Clone)"); }, 10));
  screen->app().Advance(0.08);  // the gold star halfway along its arc
  ASSERT_TRUE(Render("play_prewin.png"));
}

TEST_F(PlayScreens, OutOfMovesOffer) {
  Open(6, {.coins = 40});
  ShowMovesLeft(2);
  screen->board()->OfferMoreMoves();
  screen->app().Advance(0.8);
  ASSERT_TRUE(screen->Exists("OutOfMovesPopup(Clone)"));
  ASSERT_TRUE(Render("play_out_of_moves.png"));
}

// The offer when the Gems cover it: the pay button centred and the balance line in the card's
// dark lettering, readable on the cream card.
TEST_F(PlayScreens, OutOfMovesOfferWithGemsEnough) {
  OpenTheOffer(500);
  Surface frame = Render("play_out_of_moves_enough_gems.png");
  ASSERT_TRUE(frame);
  platform::GameObject* balance = level_end::FindPath("OutOfMovesPopup(Clone)/Balance");
  ASSERT_NE(balance, nullptr);
  const platform::Vec3 at = balance->transform().position();
  // The darkest pixel along the line's middle is a letter: dark on the cream card.
  int darkest = 3 * 255;
  for (int x = 250; x <= 470; x += 2) {
    darkest = std::min(darkest, PixelAt(frame.get(), x, static_cast<int>(640 - at.y)).Brightness());
  }
  EXPECT_LT(darkest, 400) << "the balance line can be read";
}

// Spanish runs longer than English: the top bar, the offer and the lose popup in Spanish.
TEST_F(PlayScreens, OfferAndLosePopupInSpanish) {
  Open(6, {.coins = 40});
  Orvex::LocalizationManager::SetLanguage("es");
  ShowMovesLeft(2);
  screen->board()->OfferMoreMoves();
  screen->app().Advance(0.8);
  ASSERT_TRUE(screen->Exists("OutOfMovesPopup(Clone)"));
  ASSERT_TRUE(Render("play_out_of_moves_es.png"));
  EXPECT_EQ(screen->TextOf("OutOfMovesPopup(Clone)/Title"), "¡Casi lo tienes!");
  platform::GameObject::Destroy(platform::GameObject::Find("OutOfMovesPopup(Clone)"));
  EndTheLevel(/*won=*/false);
  screen->app().Advance(1.0);
  ASSERT_TRUE(screen->Exists("LosePopup(Clone)"));
  ASSERT_TRUE(Render("play_lose_popup_es.png"));
  EXPECT_EQ(screen->TextOf("LosePopup(Clone)/Title"), "Nivel fallido");
  Orvex::LocalizationManager::SetLanguage("en");
}

// Every label of the level's end fits its rectangle in both languages (Spanish runs longer): the
// keep-playing offer short of Gems and with Gems enough, the lose popup and the win popup.
TEST_F(PlayScreens, EveryLabelOfTheLevelsEndFitsInBothLanguages) {
  auto overflowing = [] { return text_fit::Overflowing(*platform::GameObject::Find("Canvas")); };
  const std::vector<std::string> none;
  for (const char* language : {"en", "es"}) {
    for (int coins : {40, 500}) {
      screen.reset();
      OpenTheOffer(coins, language);
      EXPECT_EQ(overflowing(), none) << language << ", the offer with " << coins << " Gems";
      // The pay button's word ends clear of the price's gem.
      platform::GameObject* word = level_end::FindPath("OutOfMovesPopup(Clone)/Pay/Label");
      platform::GameObject* gem = level_end::FindPath("OutOfMovesPopup(Clone)/Pay/Gem");
      ASSERT_TRUE(word && gem);
      const float wordEnd = word->transform().position().x +
                            text_fit::DrawnWidth(*word->GetComponent<platform::Text>()) / 2;
      const float gemStart = gem->transform().position().x -
                             gem->GetComponent<platform::RectTransform>()->rectSize().x / 2;
      EXPECT_LE(wordEnd + 8, gemStart) << language << ": the word runs into the gem";
    }
    platform::GameObject::Destroy(platform::GameObject::Find("OutOfMovesPopup(Clone)"));
    EndTheLevel(/*won=*/false);
    screen->app().Advance(1.0);
    ASSERT_TRUE(screen->Exists("LosePopup(Clone)"));
    EXPECT_EQ(overflowing(), none) << language << ", the lose popup";
    screen.reset();
    Open();
    Orvex::LocalizationManager::SetLanguage(language);
    EndTheLevel(/*won=*/true);
    screen->app().Advance(2.6);
    ASSERT_TRUE(screen->Exists("WinPopup(Clone)/Buttons"));
    EXPECT_EQ(overflowing(), none) << language << ", the win popup";
  }
  Orvex::LocalizationManager::SetLanguage("en");
}

// Popups whose words are lettered into their art show the art of the player's language, and change
// it when the language changes while they are open.
TEST_F(PlayScreens, LetteredPopupsInBothLanguages) {
  Open();
  struct Case {
    platform::Ref<PopupOpener> Board::*opener;
    const char* popup;
    const char* sprite;
    const char* picture;
  } cases[] = {
      {&Board::completedPopup, "CompletedPopup(Clone)", "Sprites/Popups/completed",
       "play_completed_popup"},
      {&Board::amazingPopup, "AmazingPopup(Clone)", "Sprites/Popups/praise_amazing",
       "play_praise_popup"},
      {&Board::noMatchesPopup, "NoMatchesdPopup(Clone)", "Sprites/Popups/no_matches_title",
       "play_no_matches_popup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    for (const std::string language : {"en", "es"}) {
      Orvex::LocalizationManager::SetLanguage(language);
      ASSERT_TRUE((screen->board()->*c.opener).get()->OpenPopup());
      screen->app().Advance(0.4);
      const std::string lettering = std::string(c.popup) + "/Lettering";
      const std::string art = std::string(c.sprite) + (language == "es" ? "_es" : "");
      ASSERT_NE(screen->Find<platform::Image>(lettering), nullptr);
      EXPECT_EQ(screen->Find<platform::Image>(lettering)->sprite.path(), art);
      ASSERT_TRUE(Render(std::string(c.picture) + (language == "es" ? "_es" : "") + ".png"));
      Orvex::LocalizationManager::SetLanguage(language == "es" ? "en" : "es");
      EXPECT_EQ(screen->Find<platform::Image>(lettering)->sprite.path(),
                std::string(c.sprite) + (language == "es" ? "" : "_es"))
          << "switched while open";
      screen->Find<Popup>(c.popup)->CloseNoAnimation();  // its dim goes with it
      screen->app().Step(2);
    }
  }
  Orvex::LocalizationManager::SetLanguage("en");
}

TEST_F(PlayScreens, BoosterArmedAndPurchasePopup) {
  Open();
  ASSERT_TRUE(screen->Press("BoosterBar/Booster_column"));
  screen->app().Advance(0.3);
  ASSERT_TRUE(Render("play_booster_armed.png"));
  ASSERT_TRUE(screen->Press("BoosterBar/Booster_column"));
  // The hammer's popup: its title is the longest of the boosters' and must fit its ribbon.
  screen->data()->SaveSingleBreaker(0);
  Booster* bar = Booster::instance();
  bar->ShowStock(BOOSTER_TYPE::SINGLE_BREAKER, 0);
  ASSERT_TRUE(screen->Press("BoosterBar/Booster_single"));
  screen->app().Advance(0.8);
  ASSERT_TRUE(screen->Exists("SingleBoosterPopup(Clone)"));
  ASSERT_TRUE(Render("play_booster_popup.png"));
}

}  // namespace

// [SECTION] Adverts of our desktop network.

class AdvertScreens : public PlayScreens {
 protected:
  // The real advert facade with the desktop network answering at once; waits for a video.
  void OpenWithAdverts() {
    Open(6, {.coins = 40, .fakeAdverts = false});
    Orvex::OrvexSettings settings;
    settings.advertisementProviders = {Orvex::AdvertisementProviders::Desktop};
    settings.DesktopAds_LoadDelaySeconds = 0;
    managers_ = platform::GameObject::Create("OrvexManagers");
    managers_->AddComponent<Orvex::Dispatcher>();
    managers_->AddComponent<Orvex::AdvertisementManager>()->settings = settings;
    for (int i = 0; i < 5000 && !(Orvex::AdvertisementManager::IsRewardedVideoReady() &&
                                  platform::GameObject::Find("DesktopBanner/Strip/Content"));
         ++i) {
      screen->app().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Orvex::AdvertisementManager::IsRewardedVideoReady());
    screen->app().Advance(0.2);
  }
  ~AdvertScreens() override {
    if (managers_) platform::GameObject::Destroy(managers_.get());
  }
  platform::Ref<platform::GameObject> managers_;
};

TEST_F(AdvertScreens, BannerOnThePlayScreen) {
  OpenWithAdverts();
  Surface frame = Render("play_banner.png");
  ASSERT_TRUE(frame);
  const Rgb strip = PixelAt(frame.get(), 360, 1240);
  EXPECT_GT(strip.Brightness(), 650) << "the cream banner strip at the bottom";
  EXPECT_LT(PixelAt(frame.get(), 360, 1170).Brightness(), 500) << "the booster bar above it";
}

TEST_F(AdvertScreens, VideoOfferAndTheAdvertWithItsCountdown) {
  OpenWithAdverts();
  ShowMovesLeft(2);
  screen->board()->OfferMoreMoves();
  screen->app().Advance(0.8);
  ASSERT_TRUE(screen->Exists("OutOfMovesPopup2(Clone)"));
  ASSERT_TRUE(Render("play_out_of_moves_video.png"));
  ASSERT_TRUE(screen->Press("OutOfMovesPopup2(Clone)/Video"));
  screen->app().Advance(6);
  ASSERT_TRUE(screen->Exists("DesktopAdvert/Close"));
  ASSERT_TRUE(Render("advert_countdown.png"));
}
