/*
 * Builds two advert views in code, each on an overlay root of its own, and drives them from
 * Update. For the full-screen card, Open lays out the objects, Start reports the opening, Update
 * advances real time and earns the reward, Refresh redraws from the elapsed and remaining time,
 * and Close reports the outcome and destroys the root. The banner reports nothing: it polls a
 * shared flag, atomic because another thread may set it, and uncovers its content once.
 */
#include "platform/desktop_ad_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/system_sheet.h"
#include "platform/ui.h"
#include "platform/ui_texts.h"

namespace platform {
namespace {

// The advertised game, and the colours of its card: the studio's cream cards and plum lettering.
constexpr const char* kGameTitle = "Cake Kingdom";
const Color kPlum = Color::FromHex("#5a2450");
const Color kCardText = Color::FromHex("#6b3a2a");
const Color kOutline = Color::FromHex("#7a2746");

// The one anchor serves as both corners, so the object keeps the given size and its position is an
// offset from that point of the parent.
GameObject* Place(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                  Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<RectTransform>()->Anchor(anchor, anchor, position, size);
  return object;
}

// Pictures are decoration: they are no raycast target, so they never take a touch meant for what
// lies around them.
Image* Picture(GameObject* parent, const std::string& name, const char* sprite, Vec2 position,
               Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
  auto* image = Place(parent, name, position, size, anchor)->AddComponent<Image>();
  image->sprite = Sprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Text* Words(GameObject* parent, const std::string& name, const std::string& text, float size,
            Vec2 position, Vec2 box, Color color, Color outline = Color::Clear(),
            Vec2 anchor = {0.5f, 0.5f}) {
  auto* label = Place(parent, name, position, box, anchor)->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->outlineColor = outline;
  return label;
}

// A root object with a canvas of its own above the game's screens, kept across scenes.
GameObject* Overlay(const char* name, int sortingOrder) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  GameObject::DontDestroyOnLoad(root);
  return root;
}

}  // namespace

// [SECTION] The full-screen card.

GameObject* DesktopAdCard::Open(Settings settings) {
  GameObject* root = Overlay(kObjectName, kSortingOrder);
  auto* card = root->AddComponent<DesktopAdCard>();
  card->settings_ = std::move(settings);
  // Starts at the full length so that the Refresh at the end of Open already draws the right
  // countdown, before any Update has run.
  card->remaining_ = card->settings_.seconds;

  // The whole screen: the candy backdrop under a plum veil, taking every touch.
  GameObject* backdrop = GameObject::Create("Backdrop", root);
  backdrop->AddComponent<RectTransform>()->Stretch();
  backdrop->AddComponent<Image>()->sprite = Sprite("Sprites/Startup/background");
  GameObject* veil = GameObject::Create("Veil", root);
  veil->AddComponent<RectTransform>()->Stretch();
  veil->AddComponent<Image>()->color = kPlum.WithAlpha(0.82f);

  // The studio's purple card; the title sits on the ribbon drawn at its top.
  GameObject* panel = Place(root, "Card", {0, -30}, {600, 953});
  panel->AddComponent<Image>()->sprite = Sprite("Sprites/Popups/shop");
  // Offsets count from the panel's centre: half of 953 is 476.5, so a 56-high title at 440 spans
  // 412 to 468, just inside the top edge.
  Words(panel, "Title", kGameTitle, 42, {0, 440}, {380, 56}, Color::White(), kOutline);
  // One line each in every language ("Lo nuevo de los creadores de Sugarfall").
  Text* studio = Words(panel, "Studio", "", 28, {0, 340}, {540, 44}, kCardText);
  studio->shrinkToFit = true;
  ShowText(*studio, "ad_card.studio", "New from the makers of Sugarfall");
  Picture(panel, "CakeLeft", "Cakes/cake_2_4", {-170, 150}, {170, 170});
  Picture(panel, "CakeRight", "Cakes/cake_1_4", {170, 150}, {170, 170});
  // Created after the side cakes because it overlaps them: it reaches 125 to each side, while
  // their inner edges lie at 85.
  Picture(panel, "Cake", "Cakes/cake_7_4", {0, 170}, {250, 250});
  ShowText(*Words(panel, "Pitch", "", 36, {0, -30}, {540, 52}, kCardText), "ad_card.pitch",
           "Bake, stack and decorate");
  ShowText(*Words(panel, "Pitch2", "", 36, {0, -80}, {540, 52}, kCardText), "ad_card.pitch2",
           "hundreds of cakes!");
  for (int i = 0; i < 5; ++i) {
    // Centres the row: x runs -120, -60, 0, 60, 120, leaving 4 units between stars 56 wide.
    Picture(panel, "Star" + std::to_string(i), "Sprites/UI/Icons/star",
            {static_cast<float>(-120 + 60 * i), -170}, {56, 56});
  }
  Text* store = Words(panel, "Store", "", 32, {0, -280}, {540, 50}, kPlum);
  store->shrinkToFit = true;
  ShowText(*store, "ad_card.store", "Free on your phone's store");

  card->status_ =
      Words(root, "Status", "", 30, {0, 80}, {680, 50}, Color::White(), kOutline, {0.5f, 0});
  ShowText(*Words(root, "Tag", "", 26, {185, -60}, {140, 40}, Color::White(), kOutline, {0, 1}),
           "ad_card.tag", "Advert");
  GameObject* badge = Place(root, "Countdown", {70, -60}, {90, 90}, {0, 1});
  badge->AddComponent<Image>()->sprite = Sprite("Sprites/UI/Boosters/count_badge");
  card->countdown_ = Words(badge, "Seconds", "", 40, {0, 2}, {90, 60}, Color::White());
  card->countdownBadge_ = badge;

  GameObject* close = Place(root, "Close", {-70, -60}, {90, 90}, {1, 1});
  close->AddComponent<Image>()->sprite = Sprite("Sprites/UI/Buttons/close");
  Ref<DesktopAdCard> self = card;
  // The listener holds a Ref and checks it on each click instead of keeping a raw pointer to the
  // card.
  close->AddComponent<Button>()->AddListener([self] {
    if (DesktopAdCard* target = self.get()) target->Close();
  });
  // Hidden until Refresh finds that closing is allowed. The back key tests this same active state,
  // so both ways out follow one rule.
  close->SetActive(false);
  card->closeButton_ = close;
  // The back key is the advert's, not the game's: it closes the advert once it may be closed.
  Ref<GameObject> closeRef = close;
  root->AddComponent<SystemSheet>()->onBack = [self, closeRef] {
    DesktopAdCard* target = self.get();
    if (target && closeRef && closeRef->activeSelf()) target->Close();
  };
  // Fills in the countdown and status before the first frame; with closeAfterSeconds at 0 it also
  // shows the close button at once.
  card->Refresh();
  return root;
}

// Reporting here rather than in Open lets the caller store the returned root before the first
// event goes out.
void DesktopAdCard::Start() {
  Report(AdEventKind::Opened);
}

void DesktopAdCard::Update() {
  if (closed_) return;
  // Real seconds: a paused or slowed game does not shorten or stretch the advert.
  elapsed_ += Time::unscaledDeltaTime();
  // Clamped because a frame rarely ends exactly on time: 15.02 s into a 15 s advert gives 0, not
  // -0.02.
  remaining_ = std::max(0.0f, settings_.seconds - elapsed_);
  // The flag makes the reward a single event, though remaining_ stays at 0 on every later frame.
  // This runs before Refresh so the status line never asks for a reward that is already earned.
  if (settings_.rewarded && !rewardEarned_ && remaining_ <= 0) {
    rewardEarned_ = true;
    Report(AdEventKind::EarnedReward);
  }
  Refresh();
}

void DesktopAdCard::Refresh() {
  // Rounded up, so 4.2 s left reads 5 and 0 appears only when the countdown is really over, which
  // is also when the badge goes.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  if (Text* label = countdown_.get()) label->text = std::to_string(seconds);
  if (GameObject* badge = countdownBadge_.get()) badge->SetActive(seconds > 0);
  if (GameObject* close = closeButton_.get()) {
    // Either condition is enough. A 15 s rewarded advert with closeAfterSeconds 5 can be closed
    // with 10 s left; a 3 s advert with the same setting can be closed at 3 s, not 5.
    close->SetActive(elapsed_ >= settings_.closeAfterSeconds || remaining_ <= 0);
  }
  if (Text* status = status_.get()) {
    if (!settings_.rewarded) {
      if (seconds > 0) {
        ShowText(*status, "ad_card.goes_on_in", "The game goes on in {0} s",
                 {std::to_string(seconds)});
      } else {
        ShowText(*status, "", "");
      }
    } else if (rewardEarned_) {
      ShowText(*status, "ad_card.reward_earned", "Reward earned! Close to collect it");
    } else {
      ShowText(*status, "ad_card.reward_in", "Your reward in {0} s", {std::to_string(seconds)});
    }
  }
}

void DesktopAdCard::Close() {
  // Destruction may still be pending after the first call, so the flag keeps a second tap or back
  // key from reporting twice. It also stops Update, so no reward can follow a Skipped.
  if (closed_) return;
  closed_ = true;
  Report(settings_.rewarded && !rewardEarned_ ? AdEventKind::Skipped : AdEventKind::Closed);
  GameObject::Destroy(gameObject());
}

void DesktopAdCard::Report(AdEventKind kind) {
  // The callback is optional, and calling an empty std::function would throw.
  if (settings_.report) settings_.report(kind);
}

// [SECTION] The banner strip.

GameObject* DesktopAdBanner::Open(bool bottom, std::shared_ptr<std::atomic<bool>> filled) {
  GameObject* root = Overlay(kObjectName, kSortingOrder);
  auto* banner = root->AddComponent<DesktopAdBanner>();
  banner->filled_ = std::move(filled);
  const Vec2 edge{0.5f, bottom ? 0.0f : 1.0f};
  GameObject* strip = GameObject::Create("Strip", root);
  // The edge is also the pivot, so the strip grows inward from the screen's border: 80 units up
  // from the bottom, or down from the top.
  strip->AddComponent<RectTransform>()->Anchor(edge, edge, {0, 0}, {720, kHeight}, edge);
  GameObject* content = GameObject::Create("Content", strip);
  content->AddComponent<RectTransform>()->Stretch();
  content->AddComponent<Image>()->color = Color::FromHex("#fff3df");
  // The line lies on the side facing the game, moved in by half its height of 3 so that it stays
  // within the strip.
  GameObject* edgeLine =
      Place(content, "Edge", {0, bottom ? -1.5f : 1.5f}, {720, 3}, {0.5f, bottom ? 1.0f : 0.0f});
  edgeLine->AddComponent<Image>()->color = Color::FromHex("#e8a0c0");
  Picture(content, "Cake", "Cakes/cake_7_4", {50, 0}, {70, 70}, {0, 0.5f});
  Text* title = Words(content, "Title", kGameTitle, 30, {290, 14}, {360, 40}, kPlum, Color::Clear(),
                      {0, 0.5f});
  title->alignment = TextAnchor::MiddleLeft;
  Text* pitch =
      Words(content, "Pitch", "", 22, {290, -18}, {360, 32}, kCardText, Color::Clear(), {0, 0.5f});
  pitch->alignment = TextAnchor::MiddleLeft;
  pitch->shrinkToFit = true;  // one line in every language ("Hornea y apila tartas. ¡Gratis!")
  ShowText(*pitch, "ad_banner.pitch", "Bake & stack cakes. Free!");
  GameObject* tag = Place(content, "Tag", {-50, 0}, {76, 36}, {1, 0.5f});
  tag->AddComponent<Image>()->color = Color::FromHex("#e8a0c0");
  Text* tagLabel = Words(tag, "Label", "", 22, {0, 1}, {72, 32}, Color::White());
  tagLabel->shrinkToFit = true;  // "Publi" in Spanish
  ShowText(*tagLabel, "ad_banner.tag", "Ad");
  // Only the content is hidden. The banner component sits on the root, which stays active and so
  // can go on watching the flag.
  content->SetActive(false);
  banner->content_ = content;
  return root;
}

// Runs on the main thread, so the thread that sets the flag never touches a game object. If the
// flag stays false, the strip stays empty.
void DesktopAdBanner::Update() {
  GameObject* content = content_.get();
  if (content && !content->activeSelf() && filled_ && *filled_) content->SetActive(true);
}

}  // namespace platform
