// Friends on the map, with friend data given by the test (the game offers no social login, so a
// player never has any): the avatar stands at the button of the friend's level, a second placement
// moves it, and the placer outlives the map scene and follows the new one. Also the map's social
// and exit button actions, and the inert login holder.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/social/facebook_manager.h"
#include "map/friends_map_controller.h"
#include "map/ui_events.h"
#include "map/ui_player.h"
#include "map_test_support.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/pictures.h"
#include "platform/sdl/offscreen.h"
#include "support/screen_pixels.h"

using platform::GameObject;

namespace {

class FriendsMapTest : public map_test::MapFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetEchoLevel(platform::LogLevel::Error);
    Seed(6);
    OpenMap();
  }
  // Looked up on each call, because opening the map again replaces the object.
  static GameObject* Content() { return GameObject::Find("Canvas/Map/Content"); }
  // Counts direct children only; each comparison adds 0 or 1.
  static size_t Named(GameObject* parent, const std::string& name) {
    size_t count = 0;
    for (const auto& child : parent->children()) count += child->name() == name;
    return count;
  }
};

TEST_F(FriendsMapTest, AvatarStandsAtTheFriendsLevelAndMovesOnASecondPlacement) {
  FriendsMapController* placer = FriendsMapController::Instance();
  ASSERT_NE(placer, nullptr);
  EXPECT_EQ(placer->parentCanvas.get(), Content()) << "the map's loader points the placer here";
  EXPECT_EQ(placer->levelPaths.get(), Levels());

  // Paths such as Canvas/Map/Content use the slash as a separator. An avatar looked up by path
  // would not be found under this id, and a second placement would then add another one.
  const std::string id = "fb/10&7";  // an id is a name, never a path
  GameObject* avatar = placer->TeleportFriendToLevelInternal(id, 3, "Sprites/Map/star_gold");
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->name(), id);
  EXPECT_EQ(avatar->parent(), Content());
  platform::Transform* button =
      Levels()->transform().Find(FriendsMapController::LevelButtonName(3));
  ASSERT_NE(button, nullptr);
  // World positions are compared because the avatar hangs under the map's content and the button
  // under the level list, so their local positions have different origins.
  EXPECT_NEAR(avatar->transform().position().x, button->position().x, 0.01);
  EXPECT_NEAR(avatar->transform().position().y, button->position().y, 0.01);
  EXPECT_EQ(avatar->GetComponent<platform::RectTransform>()->sizeDelta, platform::Vec2(60, 60));
  auto* picture = avatar->transform().Find("Image")->gameObject().GetComponent<platform::Image>();
  EXPECT_EQ(picture->sprite, platform::Sprite("Sprites/Map/star_gold"));
  EXPECT_EQ(picture->color, platform::Color::White());
  EXPECT_TRUE(avatar->GetComponent<UI_Player>()->marco1->activeSelf());

  // The same id again gives back the same object, moved and with a new picture. That is why the
  // picture pointer taken above can still be used below.
  GameObject* moved = placer->TeleportFriendToLevelInternal(id, 5, "Sprites/Map/star_grey");
  EXPECT_EQ(moved, avatar);
  EXPECT_EQ(Named(Content(), id), 1u);
  EXPECT_NEAR(avatar->transform().position().y, Levels()->transform().Find("Level5")->position().y,
              0.01);
  EXPECT_EQ(picture->sprite, platform::Sprite("Sprites/Map/star_grey"));

  EXPECT_EQ(placer->TeleportFriendToLevelInternal("other", 9999, {}), nullptr)
      << "no button, no avatar";
  // A refused placement must not leave a half-built object behind.
  EXPECT_EQ(Named(Content(), "other"), 0u);
}

TEST_F(FriendsMapTest, ADownloadedPictureIsDrawnInTheAvatar) {
  // A friend's picture as it arrives from the network: PNG bytes, here a plain blue square.
  const auto png = app.dataDir() / "friend.png";
  SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 30, 90, 230, 255));
  ASSERT_EQ(IMG_SavePNG(square, png.c_str()), 0);
  SDL_FreeSurface(square);
  std::ifstream in(png, std::ios::binary);
  std::stringstream bytes;
  // Reads the file back as raw bytes, the form in which a download would reach Pictures::Add.
  bytes << in.rdbuf();
  std::string error;
  auto picture = platform::Pictures::Add(bytes.str(), error);
  ASSERT_TRUE(picture) << error;

  GameObject* avatar =
      FriendsMapController::Instance()->TeleportFriendToLevelInternal("friend", 2, *picture);
  ASSERT_NE(avatar, nullptr);
  app.Step();
  const auto shot = app.dataDir() / "map_friend_avatar.png";
  ASSERT_TRUE(platform::RenderToPng(720, 1280, shot));
  // Setting this variable keeps a copy of the screenshot for a person to look at; the test's
  // result doesn't depend on it.
  if (const char* keep = std::getenv("SUGARFALL_KEEP_SCREENS")) {
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  screen_pixels::Surface frame(IMG_Load(shot.c_str()), SDL_FreeSurface);
  ASSERT_TRUE(frame);
  // Canvas positions count from the centre with y upwards, image pixels from the top left with y
  // downwards. In a 720 by 1280 image the centre is (360, 640), so a position of (100, 200) is
  // pixel (460, 440).
  const platform::Vec3 at = avatar->transform().position();
  const screen_pixels::Rgb centre = screen_pixels::MeanAround(
      frame.get(), static_cast<int>(360 + at.x), static_cast<int>(640 - at.y), 6);
  // The square was filled with red 30 and blue 230; the limits leave room for small changes from
  // scaling and blending. The sampled patch is small against the 60 unit avatar, so it stays
  // inside the picture.
  EXPECT_GT(centre.b, 180) << "the friend's picture is drawn";
  EXPECT_LT(centre.r, 80);
}

TEST_F(FriendsMapTest, ThePlacerOutlivesTheMapAndFollowsTheNextOne) {
  FriendsMapController* placer = FriendsMapController::Instance();
  ASSERT_NE(placer->TeleportFriendToLevelInternal("a", 2, {}), nullptr);
  // Loads the scene a second time, with its own placer in it. The first one has to survive and
  // take over the new scene's content and level buttons.
  OpenMap();
  EXPECT_EQ(FriendsMapController::Instance(), placer) << "the new scene's copy gave way";
  EXPECT_EQ(GameObject::FindAll("FriendsMapController").size(), 1u);
  EXPECT_EQ(placer->parentCanvas.get(), Content());
  EXPECT_EQ(Named(Content(), "a"), 0u) << "avatars belong to the scene they were placed in";
  // The same id can be placed again, so the placer isn't held back by the avatar that went away
  // with the old scene.
  EXPECT_NE(placer->TeleportFriendToLevelInternal("a", 2, {}), nullptr);
}

TEST_F(FriendsMapTest, ButtonActionsAndTheLoginHolderThatNeverLogsIn) {
  auto* events = GameObject::Create("Events")->AddComponent<UI_Events>();
  platform::Log::Clear();
  events->LoginFB();
  events->EnableInviteFriendsMenu();
  EXPECT_TRUE(platform::Log::Contains("LoginFB"));
  EXPECT_TRUE(platform::Log::Contains("EnableInviteFriendsMenu"));

  GameData::instance()->playerCoin = 777;
  events->UpdateCoinAmountLabel();
  EXPECT_EQ(Label("Canvas/TopBar/Gems/Amount"), "777");

  auto* login = GameObject::Create("Facebook")->AddComponent<Orvex::FacebookManager>();
  GameObject* copy = GameObject::Create("Facebook copy");
  copy->AddComponent<Orvex::FacebookManager>();
  // The extra holder is gone after this frame, so the lookup by name has to come after it.
  app.Step();
  EXPECT_EQ(Orvex::FacebookManager::Instance(), login);
  EXPECT_EQ(GameObject::Find("Facebook copy"), nullptr) << "a second holder destroys its object";
  // Logging in changes nothing: the flags stay false and the user id and friend list stay empty.
  Orvex::FacebookManager::Login();
  EXPECT_FALSE(Orvex::FacebookManager::IsInitialized());
  EXPECT_FALSE(Orvex::FacebookManager::IsLoggedIn());
  EXPECT_TRUE(Orvex::FacebookManager::userID.empty());
  EXPECT_TRUE(Orvex::FacebookManager::friends.empty());

  // Quitting is a request that the app records, so the test can go on and read it.
  events->ExitGame();
  EXPECT_TRUE(platform::App::Current().quitRequested()) << "on the desktop the game quits";
}

}  // namespace
