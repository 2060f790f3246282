// The shops and the test store's confirmation sheet rendered off screen, as a player sees them.
// SUGARFALL_KEEP_SCREENS=<folder> keeps the pictures for review.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scenes/game_scenes.h"
#include "app/scenes/map_scene.h"
#include "board/configure.h"
#include "framework/localization/localization_manager.h"
#include "map/map_scene.h"
#include "map/popup_opener.h"
#include "platform/scene_manager.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui.h"
#include "progress/offer_support.h"
#include "shop_test_support.h"
#include "support/screen_pixels.h"

using platform::GameObject;
using screen_pixels::PixelAt;
using screen_pixels::Surface;

namespace {

// Runs the map scene on the game's own purchase settings, so the tests can use real product names.
// Each test opens a popup, renders the app to a PNG in its data folder and loads that picture to
// sample pixels.
class ShopScreens : public purchase_test::ShopSceneFixture {
 protected:
  void ConfigureSettings() override { settings_ = Orvex::OrvexSettings::Instance(); }
  void SetUp() override {
    // The reset comes before the base set-up so that ConfigureSettings() does not pick up shared
    // settings changed by an earlier test.
    Orvex::OrvexSettings::ResetInstance();
    PurchaseFixture::SetUp();
    OpenMapScene();
  }
  void TearDown() override {
    // The copy has to come before the base TearDown(), while the app and its data folder can still
    // be used. Copy errors go into an ignored code, so a missing target folder does not fail a
    // test; pictures of the same name are overwritten.
    if (const char* keep = std::getenv("SUGARFALL_KEEP_SCREENS")) {
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(app_->dataDir(), ignored)) {
        if (entry.path().extension() != ".png") continue;
        std::filesystem::copy_file(entry.path(),
                                   std::filesystem::path(keep) / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
      }
    }
    PurchaseFixture::TearDown();
  }
  Surface Render(const std::string& name) {
    // The pixel positions in the tests belong to this 720 by 1280 size. IMG_Load gives null when
    // the picture can't be loaded, which is why callers assert the surface before sampling it.
    const auto file = app_->dataDir() / name;
    EXPECT_TRUE(platform::RenderToPng(720, 1280, file)) << name;
    return Surface(IMG_Load(file.c_str()), SDL_FreeSurface);
  }
  void Open(const char* templatePath) {
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupTemplate = templatePath;
    opener->OpenPopup();
    // Lets the popup run for a while, so it is not rendered in the frame that opened it.
    app_->Advance(0.6);
  }
};

TEST_F(ShopScreens, MapShop) {
  Open(offers::kMapShop);
  Surface frame = Render("shop_map.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(PixelAt(frame.get(), 405, 340).Brightness(), 500) << "a pack row";
}

TEST_F(ShopScreens, PlayShop) {
  Open(offers::kPlayShop);
  Surface frame = Render("shop_play.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(PixelAt(frame.get(), 405, 340).Brightness(), 500) << "a pack row";
}

TEST_F(ShopScreens, ConfirmationSheetOverTheShop) {
  // With the Player answer the sheet stays up until AnswerSheet() is called, which leaves time to
  // render it. The false at the end declines the purchase.
  Restart(platform::TestStore::SheetAnswer::Player);
  Open(offers::kMapShop);
  Manager()->BuyProduct("sugarfall.gems.1200");
  app_->Step(2);
  ASSERT_NE(store_->sheet(), nullptr);
  Surface frame = Render("store_sheet.png");
  ASSERT_TRUE(frame);
  EXPECT_GT(PixelAt(frame.get(), 20, 1200).Brightness(), 740) << "the white sheet at the bottom";
  store_->AnswerSheet(false);
}

// The products' names come from the game's text table in the player's language, on the shop and
// on the store's sheet; what the store reports to the game stays the store page's own.
TEST_F(ShopScreens, ShopAndSheetInSpanish) {
  Restart(platform::TestStore::SheetAnswer::Player);
  Orvex::LocalizationManager::SetLanguage("es");
  Open(offers::kMapShop);
  // Finds the shop afresh on each call and returns a marker with the path when something is
  // absent, so a failed comparison tells which label was not found.
  const auto text = [](const std::string& path) {
    platform::Transform* found = nullptr;
    if (GameObject* shop = GameObject::Find("ShopPopupMap(Clone)")) {
      found = shop->transform().Find(path);
    }
    auto* label = found ? found->gameObject().GetComponent<platform::Text>() : nullptr;
    return label ? label->text : "<missing " + path + ">";
  };
  EXPECT_EQ(text("Slot1/Title"), "100 gemas");
  EXPECT_EQ(text("NoAds/Title"), "Sin anuncios");
  ASSERT_TRUE(Render("shop_map_es.png"));
  Manager()->BuyProduct("sugarfall.gems.1200");
  app_->Step(2);
  ASSERT_NE(store_->sheet(), nullptr);
  // Reads through the sheet pointer directly, so it may only be called while a sheet is up, as
  // asserted just above.
  const auto sheetText = [this](const char* path) {
    platform::Transform* found = store_->sheet()->transform().Find(path);
    auto* label = found ? found->gameObject().GetComponent<platform::Text>() : nullptr;
    return label ? label->text : std::string("<missing>");
  };
  EXPECT_EQ(sheetText("Card/Title"), "1200 gemas");
  EXPECT_EQ(sheetText("Card/Description"), "Un tarro de gemas");
  ASSERT_TRUE(Render("store_sheet_es.png"));
  // The trailing space belongs to the store's title. The sheet's English label further down has
  // none, which shows that the two texts have different sources.
  EXPECT_EQ(Manager()->GetIAP("sugarfall.gems.1200")->localizedTitle(), "1200 Gems ")
      << "the store's own text, as the store reported it";
  // Shop and sheet are both still open here, so the same labels must change their text without
  // being opened again.
  Orvex::LocalizationManager::SetLanguage("en");
  EXPECT_EQ(sheetText("Card/Title"), "1200 Gems") << "the sheet follows the switch";
  EXPECT_EQ(text("Slot1/Title"), "100 Gems");
  store_->AnswerSheet(false);
}

}  // namespace
