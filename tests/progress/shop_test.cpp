// The map and play shops on the purchase manager and the desktop test store: filled from the
// catalogue, credit once whatever is open, every "not enough Gems" path opens its shop, the store
// buttons, and closing without touching other popups.

#include <gtest/gtest.h>

#include "app/scenes/game_scenes.h"
#include "app/scenes/map_scene.h"
#include "board/configure.h"
#include "board/screen/ui_lose_popup.h"
#include "framework/ads/no_ads.h"
#include "framework/purchases/store_button.h"
#include "map/map_scene.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "progress/life_popup.h"
#include "progress/lifes_add_counter2.h"
#include "progress/offer_support.h"
#include "progress/out_of_moves_popup.h"
#include "progress/shop_events.h"
#include "progress/ui_booster_popup.h"
#include "progress/ui_shop_popup.h"
#include "shop_test_support.h"

using platform::GameObject;
using purchase_test::Product;

namespace {

// Replaces the catalogue with a small known one and opens the map scene, so prices, amounts and
// slot order do not depend on the shipped settings.
class ShopTest : public purchase_test::ShopSceneFixture {
 protected:
  void ConfigureSettings() override {
    settings_.iaps.clear();
    // Six packs are one more than the five slots, so the shop has to leave one out. Pack n is
    // worth 100 * n coins: buying pack_2 adds 200.
    for (int n = 1; n <= 6; ++n) {
      settings_.iaps.push_back(
          Product("pack_" + std::to_string(n), Orvex::PurchaseType::Consumible, 100 * n));
    }
    settings_.iaps.push_back(Product("noads", Orvex::PurchaseType::Nonconsumible, 0, true));
  }
  void SetUp() override {
    PurchaseFixture::SetUp();
    OpenMapScene();
  }

 public:
  // Public because the path table's lambdas call it through a ShopTest reference, and a test class
  // derived from the fixture can't reach a protected member that way.
  GameObject* Open(const std::string& templatePath) {
    auto* opener = GameObject::Create("Opener")->AddComponent<PopupOpener>();
    opener->popupTemplate = templatePath;
    GameObject* popup = opener->OpenPopup();
    app_->Advance(0.6);
    return popup;
  }

 protected:
  // A path that is not found gives a marker instead of a crash, but an object that is found must
  // carry a Text component.
  static std::string Text(GameObject* root, const char* path) {
    auto* found = root->transform().Find(path);
    return found ? found->gameObject().GetComponent<platform::Text>()->text : "<missing>";
  }
  // Destroyed objects go at the end of a frame, so a caller has to step the app before it looks
  // for a shop again.
  static void CloseAll() {
    for (const char* name : {"ShopPopupMap(Clone)", "ShopPopupPlay(Clone)"}) {
      for (GameObject* shop : GameObject::FindAll(name)) GameObject::Destroy(shop);
    }
  }
};

TEST_F(ShopTest, BothShopsShowTheFirstFiveProductsWithTheStoresTexts) {
  // Declared outside the loop because the balance check at the end needs the last shop opened, the
  // play shop.
  GameObject* shop = nullptr;
  for (const char* name : {offers::kMapShop, offers::kPlayShop}) {
    SCOPED_TRACE(name);
    shop = Open(name);
    ASSERT_NE(shop, nullptr);
    auto* slots = shop->GetComponent<UIShopSlots>();
    for (int i = 0; i < UIShopSlots::kSlots; ++i) {
      const std::string n = std::to_string(i + 1);
      EXPECT_EQ(slots->sku(i), "pack_" + n);
      EXPECT_EQ(Text(shop, ("Slot" + n + "/Title").c_str()), "Test pack_" + n + " ");
      EXPECT_EQ(Text(shop, ("Slot" + n + "/Buy/Price").c_str()), "1,00 €");
    }
    EXPECT_EQ(Text(shop, "NoAds/Title"), "Test noads ");
    EXPECT_FALSE(shop->transform().Find("Video")->gameObject().activeSelf())
        << "no video ready: no video button";
    EXPECT_TRUE(shop->transform().Find("Restore")->gameObject().activeSelf());
  }
  EXPECT_TRUE(shop->transform().Find("CoinPanel")->gameObject().activeSelf())
      << "the balance shows outside the play scene";
}

TEST_F(ShopTest, APackBoughtWithTwoShopsOpenIsCreditedOnceAndEveryLabelFollows) {
  GameObject* mapShop = Open(offers::kMapShop);
  GameObject* playShop = Open(offers::kPlayShop);
  auto* slots = playShop->GetComponent<UIShopSlots>();
  // Slots count from zero, so sku(1) is pack_2 and the credit is 200.
  playShop->GetComponent<ShopEvents>()->StartPuchase(slots->sku(1));
  ASSERT_TRUE(Pump([] { return Coins() == kCoins + 200; }));
  // A condition that is never true makes Pump run its whole time. The first wait ends as soon as
  // the coins arrive; this one gives the other open shop time to credit the same purchase again,
  // which the repeated balance check would catch.
  Pump([] { return false; }, 0.1);
  EXPECT_EQ(Coins(), kCoins + 200);
  const std::string balance = std::to_string(kCoins + 200);
  EXPECT_EQ(Text(mapShop, "TopBar/Amount"), balance);
  EXPECT_EQ(Text(playShop, "CoinPanel/Coins"), balance);
  EXPECT_EQ(MapScene::instance()->coinText->text, balance);
  EXPECT_EQ(Text(playShop, "Status"), "Thank you! +200 Gems");

  // The second purchase is refused by the store: the status line must say so and the balance must
  // stay where the first purchase left it.
  store_->SetSheetAnswer(platform::TestStore::SheetAnswer::Cancel);
  playShop->GetComponent<ShopEvents>()->StartPuchase(slots->sku(0));
  ASSERT_TRUE(Pump([&] { return Text(playShop, "Status") == "Purchase cancelled"; }));
  EXPECT_EQ(Coins(), kCoins + 200);
}

TEST_F(ShopTest, EveryNotEnoughGemsPathOpensItsShop) {
  // With no coins at all, every price is out of reach and each path has to end at a shop.
  GameData::instance()->SavePlayerCoin(0);
  LIFESAddCounter2::Shared().Lifes = 2;
  // One way to run out of coins: the label for the failure trace, the action, and the name of the
  // shop object it must open. The action receives the fixture as an argument, so the lambdas need
  // no capture.
  struct Path {
    const char* what;
    std::function<void(ShopTest&)> go;
    const char* shop;
  };
  // Paths that start from the map, which are the coin button, the lives refill and the begin
  // booster, lead to the map shop. The lose popup, the out-of-moves popup and the in-level breaker
  // lead to the play shop.
  const Path paths[] = {
      {"map coin button", [](ShopTest&) { MapScene::instance()->CoinButtonClick(); },
       "ShopPopupMap(Clone)"},
      {"lives refill",
       [](ShopTest& t) { t.Open("LifePopup")->GetComponent<LifePopup>()->OnRecoveryButton(); },
       "ShopPopupMap(Clone)"},
      {"lose popup keep",
       [](ShopTest& t) { t.Open("LosePopup")->GetComponent<UILosePopup>()->KeepButtonClick(); },
       "ShopPopupPlay(Clone)"},
      {"lose popup skip",
       [](ShopTest& t) { t.Open("LosePopup")->GetComponent<UILosePopup>()->SkipButtonClick(); },
       "ShopPopupPlay(Clone)"},
      {"out-of-moves shop",
       [](ShopTest& t) {
         t.Open("OutOfMovesPopup")->GetComponent<OutOfMovesPopup>()->ClassicShopButtonClick();
       },
       "ShopPopupPlay(Clone)"},
      {"booster buy",
       [](ShopTest& t) {
         t.Open(UIBoosterPopup::TemplateName(BOOSTER_TYPE::SINGLE_BREAKER))
             ->GetComponent<UIBoosterPopup>()
             ->BuyButtonClick(1);
       },
       "ShopPopupPlay(Clone)"},
      {"begin booster buy",
       [](ShopTest& t) {
         t.Open(UIBoosterPopup::TemplateName(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER))
             ->GetComponent<UIBoosterPopup>()
             ->BuyButtonClick(1);
       },
       "ShopPopupMap(Clone)"},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.what);
    // A shop left from the previous path would satisfy the search below by itself, so both kinds
    // are removed and a frame is stepped before the next action. The other popups stay open.
    CloseAll();
    app_->Step();
    path.go(*this);
    app_->Step();
    EXPECT_NE(GameObject::Find(path.shop), nullptr);
  }
}

TEST_F(ShopTest, ClosingAShopLeavesTheOtherPopupsAndTheirBackgrounds) {
  GameObject* settings = Open("SettingsPopup");
  // A Ref turns false once its object is destroyed, so the background can be tested after the shop
  // has closed; a plain pointer could not show that.
  const platform::Ref<GameObject> background = settings->GetComponent<Popup>()->m_background.get();
  GameObject* shop = Open(offers::kPlayShop);
  shop->GetComponent<ShopEvents>()->CloseMenu();
  app_->Advance(0.7);
  EXPECT_EQ(GameObject::Find("ShopPopupPlay(Clone)"), nullptr);
  EXPECT_TRUE(background) << "the settings popup keeps its dim background";
  EXPECT_NE(GameObject::Find("SettingsPopup(Clone)"), nullptr);
}

// The store's sheet is the store's, as on a phone: the back key cancels the purchase and the shop
// under the sheet stays open; the next press closes the shop.
TEST_F(ShopTest, TheBackKeyOverTheStoreSheetCancelsThePurchaseAndKeepsTheShop) {
  store_->SetSheetAnswer(platform::TestStore::SheetAnswer::Player);
  // Held as a Ref because a wrongly handled key could destroy the shop while the test still looks
  // at it.
  platform::Ref<GameObject> shop = Open(offers::kMapShop);
  ASSERT_TRUE(app_->TapUI(&shop->transform().Find("Slot1/Buy")->gameObject()));
  ASSERT_TRUE(Pump([this] { return store_->sheet() != nullptr; }));
  app_->PressKey(platform::KeyCode::Escape);
  // Stops on either outcome, the shop gone or the purchase cancelled. The shop is tested first so
  // that its label is not read after it is destroyed.
  Pump([&] { return !shop || Text(shop.get(), "Status") == "Purchase cancelled"; });
  ASSERT_TRUE(shop) << "the key was the sheet's, not the shop's";
  EXPECT_FALSE(shop->GetComponent<Popup>()->closing());
  EXPECT_EQ(Text(shop.get(), "Status"), "Purchase cancelled");
  EXPECT_EQ(store_->sheet(), nullptr);
  EXPECT_EQ(Coins(), kCoins);
  EXPECT_FALSE(app_->app().quitRequested());
  // With the sheet gone, the same key now reaches the shop. Only the start of closing is checked,
  // so no time has to pass.
  app_->PressKey(platform::KeyCode::Escape);
  EXPECT_TRUE(shop->GetComponent<Popup>()->closing());
}

TEST_F(ShopTest, TheNoAdsButtonBuysOnceOnADoubleTapAndThenGoes) {
  GameObject* shop = Open(offers::kMapShop);
  GameObject* row = &shop->transform().Find("NoAds")->gameObject();
  auto* buy = row->transform().Find("Buy")->gameObject().GetComponent<platform::Button>();
  ASSERT_TRUE(buy->interactable);
  // Both clicks come without a frame between them, so the second arrives before the app has
  // stepped. A single receipt after the extra wait shows that it started no second purchase.
  buy->Click();
  buy->Click();
  ASSERT_TRUE(Pump([] { return Orvex::NoAds::IsPurchased(); }));
  Pump([] { return false; }, 0.1);
  EXPECT_EQ(store_->receipts().size(), 1u);
  EXPECT_TRUE(Orvex::IAPManager::IsProductPurchased("noads"));
  // The row is not expected to vanish with the purchase itself, so more than two seconds pass
  // before it is checked.
  app_->Advance(2.1);
  EXPECT_FALSE(row->activeSelf()) << "hidden once adverts are off";
}

TEST_F(ShopTest, AStoreButtonOfAnUnknownProductHidesAndAnswersOnlyItsOwnProduct) {
  GameObject* canvas = GameObject::Find("Canvas");
  auto* unknown = GameObject::Create("Unknown", canvas)->AddComponent<Orvex::StoreButton>();
  unknown->sku = "missing";
  auto* button = GameObject::Create("Pack", canvas);
  button->AddComponent<platform::Button>();
  auto* store = button->AddComponent<Orvex::StoreButton>();
  store->sku = "pack_1";
  std::vector<std::string> successes;
  store->successEvent.AddListener([&](const std::string& sku) { successes.push_back(sku); });
  // The step lets the new buttons run before they are checked; the one whose product is not in the
  // catalogue must then have hidden itself.
  app_->Step();
  EXPECT_FALSE(unknown->gameObject()->activeSelf());
  // The listener is already attached, so if the pack_1 button answered this purchase, pack_2 would
  // land in the list and break the final comparison.
  Manager()->BuyProduct("pack_2");  // another product's success
  ASSERT_TRUE(Pump([] { return !Manager()->purchaseInProgress(); }));
  store->Buy();
  ASSERT_TRUE(Pump([&] { return !successes.empty(); }));
  // The wait leaves room for a late or repeated event. The list must then hold pack_1 exactly
  // once.
  Pump([] { return false; }, 0.6);
  EXPECT_EQ(successes, std::vector<std::string>{"pack_1"});
}

}  // namespace
