/*
 * Registers builders for the two shop popups and assembles both from shared pieces. ShopRoot makes
 * the frame and the ShopEvents component; the map or play builder then adds its own layout and
 * balance display, and Slots, NoAdsRow and BottomRow add the buttons. The builders leave
 * references to labels and buttons in the layout and in ShopEvents, which work with them once the
 * popup is open, so ShopRoot has to run first. Click handlers hold Refs and test them, so a tap
 * after a component is gone does nothing.
 */
#include "progress/shop_templates.h"

#include <string>

#include "framework/core/orvex_settings.h"
#include "framework/purchases/iap_available.h"
#include "framework/purchases/no_ads_button.h"
#include "framework/purchases/restore_purchases_button.h"
#include "framework/purchases/store_button.h"
#include "map/animated_button.h"
#include "map/popup.h"
#include "map/ui_build.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "progress/offer_support.h"
#include "progress/shop_events.h"
#include "progress/ui_coins.h"
#include "progress/ui_shop_popup.h"

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using namespace ui_build;

namespace {

// Positions below are measured from the popup's centre, so y runs from 540 at the top edge to -540
// at the bottom.
constexpr Vec2 kSize{680, 1080};
const Color kRowColour = Color::FromHex("#f7dcb5");
const Color kButtonOutline = Color::FromHex("#1d5a12");
const Color kTitleOutline = Color::FromHex("#4a1a7a");

// The sku of the catalogue's no-ads product, or empty.
std::string NoAdsSku() {
  // The first flagged product wins; a second one in the catalogue would get no row.
  for (const Orvex::IAP& iap : Orvex::OrvexSettings::Instance().iaps) {
    if (iap.isNoAdsPurchase) return iap.sku;
  }
  return "";
}

// Covers a buy button while its product cannot be bought; takes the taps off it.
void Unavailable(GameObject* button, Vec2 size, const std::string& sku = "") {
  GameObject* cover =
      ImageObject(button, "Unavailable", "Sprites/UI/Buttons/disabled", {0, 0}, size);
  // The pack slots pass no sku, since the layout picks their product later; the no-ads row knows
  // its own while it is being built.
  cover->AddComponent<Orvex::IAPAvailable>()->sku = sku;
}

// A strip 600 wide centred at height y. The icon takes the left end and a buy button at x 185
// spans 75 to 295, just inside the row's edge at 300.
GameObject* Row(GameObject& root, const std::string& name, float y, const char* icon) {
  GameObject* row = Rect(&root, name, {0, y}, {600, 110});
  AddImage(row, "", kRowColour);
  GameObject* picture = ImageObject(row, "Icon", icon, {-240, 0}, {100, 90});
  picture->GetComponent<platform::Image>()->preserveAspect = true;
  return row;
}

// Created empty, for the layout or the store button to fill. UIShopSlots takes a title's parent as
// its slot, so the label must stay a direct child of the row.
platform::Text* RowTitle(GameObject* row) {
  platform::Text* title = Label(row, "Title", "", 32, {-45, 2}, {270, 50}, kCardText);
  title->alignment = platform::TextAnchor::MiddleLeft;
  return title;
}

// The five pack rows; their buy buttons buy what the layout put in the slot.
template <typename Layout>
void Slots(GameObject& root, Layout* layout, ShopEvents* events) {
  Ref<Layout> slots = layout;
  Ref<ShopEvents> shop = events;
  for (int i = 0; i < UIShopSlots::kSlots; ++i) {
    const std::string n = std::to_string(i + 1);
    // Names and icons count from 1, the layout's arrays from 0. Rows step down by 122, leaving a
    // gap of 12: i = 0 gives Slot1 at y 330, i = 4 gives Slot5 at y -158.
    GameObject* row = Row(root, "Slot" + n, 330.0f - 122.0f * static_cast<float>(i),
                          ("Sprites/UI/Icons/gem_pack_" + n).c_str());
    layout->coin[static_cast<size_t>(i)] = RowTitle(row);
    AnimatedButton* buy =
        Button(row, "Buy", "Sprites/UI/Buttons/green", {185, 0}, {220, 90}, [slots, shop, i] {
          if (!slots || !shop) return;
          slots->ButtonClickAudio();
          // The sku is read at the tap, not while building, when the slots are not filled yet. A
          // slot without a product plays the click and buys nothing.
          if (!slots->sku(i).empty()) shop->StartPuchase(slots->sku(i));
        });
    layout->cost[static_cast<size_t>(i)] =
        Label(buy->gameObject(), "Price", "", 30, {0, 4}, {200, 60}, kLight, kButtonOutline);
    Unavailable(buy->gameObject(), {220, 90});
  }
}

// Unlike the pack slots, this row never calls StartPuchase: its button carries a StoreButton that
// holds the sku and the two labels.
void NoAdsRow(GameObject& root, ShopEvents* events) {
  GameObject* row = Row(root, "NoAds", -290, "Sprites/UI/Icons/no_ads");
  row->AddComponent<Orvex::NoAdsButton>();
  GameObject* buy = ImageObject(row, "Buy", "Sprites/UI/Buttons/green", {185, 0}, {220, 90});
  buy->AddComponent<platform::Button>();
  auto* store = buy->AddComponent<Orvex::StoreButton>();
  store->sku = NoAdsSku();
  store->Title = RowTitle(row);
  store->Price = Label(buy, "Price", "", 30, {0, 4}, {200, 60}, kLight, kButtonOutline);
  Ref<ShopEvents> shop = events;
  // ShopEvents adds nothing but the click sound to this sale.
  store->saleInitiatedEvent.AddListener([shop] {
    if (shop) shop->ButtonClickAudio();
  });
  Unavailable(buy, {220, 90}, store->sku);
}

void BottomRow(GameObject& root, ShopEvents* events) {
  Ref<ShopEvents> shop = events;
  AnimatedButton* video =
      Button(&root, "Video", "Sprites/UI/Buttons/video", {-150, -410}, {260, 96}, [shop] {
        if (!shop) return;
        shop->ButtonClickAudio();
        shop->ShowVideoButtonClick();
      });
  // ShopEvents shows and hides the button through this reference, so it must be set before the
  // component starts following video readiness.
  events->videoButton = video;
  events->amountRewardVideoText = Label(video->gameObject(), "Label", "+0", 32, {34, 4}, {160, 56},
                                        kLight, Color::FromHex("#3a1a5a"));
  events->statusText = Label(&root, "Status", "", 26, {0, -478}, {600, 40}, kCardText);

  GameObject* restore =
      ImageObject(&root, "Restore", "Sprites/UI/Buttons/blue", {150, -410}, {260, 90});
  restore->AddComponent<platform::Button>();
  Label(restore, "Label", "Restore", 30, {0, 4}, {240, 60}, kLight, Color::FromHex("#0e3f7a"));
  // Restoring reports in the same line as purchases, so the status label has to exist before this
  // assignment.
  restore->AddComponent<Orvex::RestorePurchasesButton>()->result = events->statusText;
}

// Builds what both shops share and returns the ShopEvents that the row builders need.
ShopEvents* ShopRoot(GameObject& root) {
  root.AddComponent<platform::RectTransform>()->Anchor(kCentre, kCentre, {0, 0}, kSize);
  root.AddComponent<Popup>()->backgroundColor = Color(0.08f, 0.02f, 0.12f, 0.65f);
  ImageObject(&root, "Panel", "Sprites/Popups/shop", {0, 0}, kSize);
  Label(&root, "Title", "Shop", 40, {0, kSize.y / 2 - 44}, {400, 60}, kLight, kTitleOutline)
      ->shrinkToFit = true;
  auto* events = root.AddComponent<ShopEvents>();
  Ref<ShopEvents> shop = events;
  Button(&root, "Close", "Sprites/UI/Buttons/close", {298, 500}, {90, 90}, [shop] {
    if (!shop) return;
    shop->ButtonClickAudio();
    shop->Close();
  });
  return events;
}

void BuildMapShop(GameObject& root) {
  ShopEvents* events = ShopRoot(root);
  auto* layout = root.AddComponent<UIShopPopupMap>();
  GameObject* bar = ImageObject(&root, "TopBar", "Sprites/Map/panel_gems", {0, 0}, {230, 76});
  // With its pivot in the middle of its top edge, the bar hangs down from the point it is placed
  // at, so it stays whole when the layout moves it to the top of the screen.
  bar->GetComponent<platform::RectTransform>()->pivot = {0.5f, 1};
  // UICoins falls back to the label of its own object, so none is assigned here.
  Label(bar, "Amount", "0", 34, {12, 2}, {140, 60}, kCardText)
      ->gameObject()
      ->AddComponent<UICoins>();
  layout->topBar = bar;
  Slots(root, layout, events);
  NoAdsRow(root, events);
  BottomRow(root, events);
}

void BuildPlayShop(GameObject& root) {
  ShopEvents* events = ShopRoot(root);
  auto* layout = root.AddComponent<UIShopPopupPlay>();
  GameObject* panel = Rect(&root, "CoinPanel", {0, 410}, {300, 60});
  ImageObject(panel, "Gem", "Sprites/UI/Icons/gems", {-60, 0}, {52, 52});
  layout->coinAmount = Label(panel, "Coins", "0", 36, {44, 2}, {140, 52}, kCardText);
  layout->coinAmount->alignment = platform::TextAnchor::MiddleLeft;
  layout->coinAmount->gameObject()->AddComponent<UICoins>();
  layout->coinPanel = panel;
  Slots(root, layout, events);
  NoAdsRow(root, events);
  BottomRow(root, events);
}

}  // namespace

// Nothing is built here; the builders run when a template is used, so this must be called before a
// shop is opened.
void RegisterShopTemplates() {
  platform::Resources::RegisterTemplate(offers::kMapShop, BuildMapShop);
  platform::Resources::RegisterTemplate(offers::kPlayShop, BuildPlayShop);
}
