// The level popup's best scores: with a scores server the cake gives way to the level's five best
// rows (rank, name or "Player", score) from the real server; without one the popup is as before.
// The picture with scores is kept as docs/screens/level_popup_best_scores.png when
// SUGARFALL_KEEP_SCREENS names a folder.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>

#include "map/fb_top_player_ui.h"
#include "map/popup_opener.h"
#include "map/scores_settings.h"
#include "map/ui_level_popup.h"
#include "map_test_support.h"
#include "platform/consent_store.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui.h"
#include "support/scores_server_process.h"

using namespace platform;
using map_test::MapFixture;

namespace {

class LevelPopupScoresTest : public ::testing::Test, public MapFixture {
 protected:
  // Settings given to SetInstance are shared by the whole process. The test without a server sets
  // none and relies on the ones of other tests being gone.
  void TearDown() override { ScoresSettings::ResetInstance(); }

  // A missing or destroyed object counts as inactive, so a false result does not prove that the
  // object exists.
  static bool Active(const Ref<GameObject>& object) { return object && object->activeSelf(); }
};

TEST_F(LevelPopupScoresTest, ShowsTheLevelsFiveBestScoresFromTheServer) {
  scores_test::ScoresServerProcess server(app.dataDir() / "scores.db");
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  httplib::Client seed("127.0.0.1", server.port());
  const char* form = "application/x-www-form-urlencoded";
  seed.Post("/game/add_game", "gameID=sugarfall&name=Sugarfall", form);
  // Six players for five rows. The scores fall by 500 from 4200 to 1700, so "Last" must drop out;
  // the empty name must show as "Player", and "Zoë" takes a name beyond ASCII through the server
  // and back.
  const char* players[][2] = {{"a", "Mia"}, {"b", ""},     {"c", "Zoë"},
                              {"d", "Tom"}, {"e", "Aiko"}, {"f", "Last"}};
  int score = 4200;
  for (const auto& [id, name] : players) {
    seed.Post("/game/add_player", std::string("gameID=sugarfall&playerID=") + id + "&name=" + name,
              form);
    // The level in the form has to be the one opened below, or its popup would find no scores.
    seed.Post("/game/add_score",
              std::string("gameID=sugarfall&playerID=") + id +
                  "&level=5&score=" + std::to_string(score) + "&stars=2",
              form);
    score -= 500;
  }

  ScoresSettings settings;
  settings.serverURL = server.url();
  settings.requestTimeoutSeconds = 2;
  // Installed before the popup opens, because the popup chooses between cake and scores at that
  // moment.
  ScoresSettings::SetInstance(settings);
  platform::ConsentStore::SetTermsAccepted(true);
  Seed(8, {{5, 2}});
  OpenMap();
  UILevelPopup* popup = OpenLevel(5);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Active(popup->FBLeaderboard));
  EXPECT_FALSE(popup->cake->gameObject()->activeSelf()) << "the scores take the cake's place";
  // The answer comes from another process, so frames are stepped until the first row appears
  // instead of advancing a fixed time.
  ASSERT_TRUE(scores_test::PumpUntil(
      [&] { app.Step(); }, [&] { return popup->topPlayers[0]->gameObject()->activeSelf(); }));
  ASSERT_EQ(popup->topPlayers.size(), 5u);
  const char* names[] = {"Mia", "Player", "Zoë", "Tom", "Aiko"};
  for (int i = 0; i < 5; ++i) {
    FBTopPlayerUI* row = popup->topPlayers[i].get();
    // For i = 1 this expects rank "2.", the name "Player" and the score 4200 - 500 = 3700.
    EXPECT_EQ(row->rankText->text, std::to_string(i + 1) + ".");
    EXPECT_EQ(row->playerNameText->text, names[i]);
    EXPECT_EQ(row->scoreText->text, std::to_string(4200 - 500 * i));
  }
  // The status text shares the place with the rows and must be gone once they are filled.
  EXPECT_FALSE(popup->bestScoresStatus->gameObject()->activeSelf());

  app.Advance(0.3);
  const auto file = app.dataDir() / "level_popup_best_scores.png";
  ASSERT_TRUE(RenderToPng(720, 1280, file));
  // The picture is always rendered into the data folder; it is copied out only on request,
  // replacing the copy of an earlier run.
  if (const char* keep = std::getenv("SUGARFALL_KEEP_SCREENS")) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(LevelPopupScoresTest, WithoutAServerThePopupKeepsItsCake) {
  // The terms are accepted here too, so the missing server is the only reason left for the cake to
  // stay.
  platform::ConsentStore::SetTermsAccepted(true);
  Seed(8, {{5, 2}});
  OpenMap();
  UILevelPopup* popup = OpenLevel(5);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Active(popup->FBLeaderboard));
  EXPECT_TRUE(popup->cake->gameObject()->activeSelf());
}

TEST_F(LevelPopupScoresTest, AnUnreachableServerSaysSo) {
  ScoresSettings settings;
  // Nothing normally listens on port 1 of the local machine, so the request fails without a server
  // having to be stopped.
  settings.serverURL = "http://127.0.0.1:1";
  ScoresSettings::SetInstance(settings);
  platform::ConsentStore::SetTermsAccepted(true);
  Seed(8);
  OpenMap();
  UILevelPopup* popup = OpenLevel(1);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(scores_test::PumpUntil(
      [&] { app.Step(); },
      [&] { return popup->bestScoresStatus->text == UILevelPopup::kScoresFailedText; }));
}

}  // namespace
