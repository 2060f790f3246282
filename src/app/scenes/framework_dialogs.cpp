/*
 * Lays out the framework's dialogs as popup templates: each builder receives a root object, fills
 * it with pictures, texts and buttons, and ends by giving it to Animate, which adds the Popup. The
 * three dialogs start with Dim and hang everything on a card, while the banner is its own card and
 * leaves the rest of the screen alone. No button gets a listener here, so object names are what
 * other code has to find the parts by, and renaming one can break a dialog without a compile
 * error.
 */
#include "app/scenes/framework_dialogs.h"

#include "framework/core/gdpr_manager.h"
#include "framework/core/notifications_manager.h"
#include "framework/core/rate_settings.h"
#include "framework/localization/localized_text.h"
#include "framework/ui/popup.h"
#include "map/ui_build.h"
#include "platform/resources.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using namespace ui_build;

namespace {

// A dim layer over the whole screen that takes every touch, so the game under a dialog waits.
void Dim(GameObject& root, float alpha = 0.7f) {
  // Gives the root its RectTransform, so a builder that calls Dim must not add another;
  // BuildReminderBanner skips Dim and adds its own.
  root.AddComponent<platform::RectTransform>()->Stretch();
  AddImage(&root, platform::Sprite(), Color(0.08f, 0.02f, 0.12f, alpha));
}

platform::Text* Text(GameObject* parent, const char* name, const char* key, float size, Vec2 at,
                     Vec2 box, Color color = kCardText, Color outline = Color::Clear()) {
  return KeyLabel(parent, name, key, size, at, box, color, outline);
}

// A framework button: a picture with a label, pressed through the engine's button.
GameObject* DialogButton(GameObject* parent, const char* name, const char* sprite, Vec2 at,
                         Vec2 size, const char* key, Color outline, float fontSize = 34) {
  // The label box is 20 units smaller than the picture each way, so a 320 by 94 button gets 300 by
  // 74 for its words. A null key leaves the button without a label.
  GameObject* object = ImageObject(parent, name, sprite, at, size);
  object->AddComponent<platform::Button>();
  if (key) {
    Text(object, "Label", key, fontSize, {0, 4}, {size.x - 20, size.y - 20}, kLight, outline);
  }
  return object;
}

// The dialog fades in while its card grows, and fades out when it closes. The back key closes it
// unless told otherwise.
void Animate(GameObject& root, GameObject* card, bool backKeyCloses = true) {
  // The Popup sits on the root, while the growing part is the card, so the dim layer does not
  // scale along with it.
  auto* popup = root.AddComponent<Orvex::Popup>();
  popup->animContainer = card;
  popup->animDuration = 0.3f;
  popup->canAndroidBackClose = backKeyCloses;
}

const Color kGreenOutline = Color::FromHex("#2f6b1f");
const Color kBlueOutline = Color::FromHex("#1f4b6b");

void BuildRateDialog(GameObject& root) {
  Dim(root);
  GameObject* card = ImageObject(&root, "Card", "Sprites/Popups/rate", {0, 0}, {600, 640});
  // One line on the ribbon in either language; the text sits under the card's row of stars.
  Text(card, "Title", "rate.title", 34, {0, 280}, {430, 70}, kLight, kOutline);
  ImageObject(card, "GameIcon", "Sprites/Startup/logo", {0, 120}, {180, 180});
  // This 70-unit box reaches from -37 down to -107, and the top edge of RATE is at -109, so a
  // taller text box would run into the button.
  Text(card, "Text", "rate.text", 25, {0, -72}, {500, 70});
  DialogButton(card, "RATE", "Sprites/UI/Buttons/green", {0, -156}, {320, 94}, "rate.rate",
               kGreenOutline);
  DialogButton(card, "Later", "Sprites/UI/Buttons/blue", {0, -246}, {260, 74}, "rate.later",
               kBlueOutline);
  Animate(root, card);
}

void BuildTermsDialog(GameObject& root) {
  Dim(root, 0.85f);
  // Terms and Privacy share a row: each is 240 wide and centred 130 from the middle, which leaves
  // 20 units between them.
  GameObject* card = ImageObject(&root, "Card", "Sprites/Popups/consent", {0, 0}, {620, 760});
  Text(card, "Title", "consent.title", 42, {0, 338}, {480, 70}, kLight, kOutline);
  Text(card, "Text", "consent.text", 28, {0, 150}, {520, 220});
  // The buttons are found by name by the consent manager.
  DialogButton(card, "Terms", "Sprites/UI/Buttons/blue", {-130, -20}, {240, 90}, "consent.terms",
               kBlueOutline);
  DialogButton(card, "Privacy", "Sprites/UI/Buttons/blue", {130, -20}, {240, 90}, "consent.privacy",
               kBlueOutline);
  DialogButton(card, "Accept", "Sprites/UI/Buttons/green", {0, -160}, {360, 110}, "consent.accept",
               kGreenOutline);
  DialogButton(card, "Options", "Sprites/UI/Buttons/orange", {0, -280}, {300, 90},
               "consent.options", Color::FromHex("#8a4a12"));
  Animate(root, card);
}

void BuildConsentDialog(GameObject& root) {
  Dim(root, 0.85f);
  GameObject* card = ImageObject(&root, "Card", "Sprites/Popups/consent", {0, 0}, {620, 900});
  Text(card, "Title", "consent.options_title", 40, {0, 408}, {480, 70}, kLight, kOutline);
  // Spaced for the longer of the shipped languages (Spanish).
  GameObject* ads = Rect(card, "Ads", {0, 250}, {540, 200});
  // Moved left to make room for the toggle: the heading ends at x 170 and the toggle begins at
  // 185.
  Text(ads, "Heading", "consent.ads_title", 28, {-40, 80}, {420, 50});
  Text(ads, "Text", "consent.ads_text", 21, {0, -5}, {520, 110});
  GameObject* toggle =
      ImageObject(ads, "Toggle", "Sprites/UI/Icons/star_grey", {220, 80}, {70, 70});
  toggle->AddComponent<platform::Button>();
  // The tick is a child of its own, so the choice can be shown or hidden without touching the
  // button picture beneath it.
  ImageObject(toggle, "On", "Sprites/UI/Icons/tick", {0, 0}, {60, 60});
  GameObject* analytics = Rect(card, "Analytics", {0, 10}, {540, 220});
  Text(analytics, "Heading", "consent.analytics_title", 28, {0, 150}, {500, 44});
  Text(analytics, "Text", "consent.analytics_text", 21, {0, 60}, {520, 130});
  DialogButton(analytics, "Dashboard", "Sprites/UI/Buttons/blue", {0, -52}, {460, 76},
               "consent.dashboard", kBlueOutline, 27);
  GameObject* policies = Rect(card, "Policies", {0, -200}, {540, 160});
  Text(policies, "Heading", "consent.policies", 26, {0, 72}, {500, 40});
  // The second object called "Ads" in this dialog, after the section on the card; a search by name
  // has to start from "Policies" to reach this one. The three buttons are 170 wide at steps of
  // 175, so 5 units separate them.
  DialogButton(policies, "Ads", "Sprites/UI/Buttons/pink", {-175, 10}, {170, 70},
               "consent.policy_ads", kOutline, 25);
  DialogButton(policies, "Engine", "Sprites/UI/Buttons/pink", {0, 10}, {170, 70},
               "consent.policy_engine", kOutline, 25);
  DialogButton(policies, "App", "Sprites/UI/Buttons/pink", {175, 10}, {170, 70},
               "consent.policy_app", kOutline, 25);
  DialogButton(card, "Close", "Sprites/UI/Buttons/green", {0, -345}, {300, 96}, "common.done",
               kGreenOutline);
  Animate(root, card);
}

void BuildReminderBanner(GameObject& root) {
  // The root is just the ribbon, hung from the top edge, and there is no Dim, so nothing here
  // covers the game around it. It is also passed to Animate as the card, so the whole banner
  // grows.
  root.AddComponent<platform::RectTransform>()->Anchor(kTop, kTop, {0, -140}, {640, 150});
  AddImage(&root, "Sprites/Popups/title_ribbon_blue");
  ImageObject(&root, "Icon", "Sprites/UI/Icons/notifications_on", {-250, 0}, {90, 90});
  // Title and Text start blank and have no text key, so their words have to be set after the
  // template is built.
  Label(&root, "Title", "", 32, {40, 26}, {500, 50}, kLight, kBlueOutline);
  Label(&root, "Text", "", 24, {40, -24}, {500, 44}, kLight, kBlueOutline);
  // A banner does not hold up the game: the back key goes past it.
  Animate(root, &root, false);
}

}  // namespace

void RegisterFrameworkDialogs() {
  // The paths are read from default-constructed settings, so the names registered are the defaults
  // and do not follow a path changed on a live settings object.
  platform::Resources::RegisterTemplate(Orvex::RateSettings{}.rateDialog, BuildRateDialog);
  platform::Resources::RegisterTemplate(Orvex::ConsentSettings{}.termsDialog, BuildTermsDialog);
  platform::Resources::RegisterTemplate(Orvex::ConsentSettings{}.consentDialog, BuildConsentDialog);
  platform::Resources::RegisterTemplate(Orvex::NotificationsManager::kBannerTemplate,
                                        BuildReminderBanner);
}
