/*
 * Sets up the target slots from the loaded level once, then keeps their counters current through
 * two separate paths. Score slots are recomputed from the level's amount at every score change,
 * while the other counters are counted down from the number their own label shows. That label text
 * is the only record of what remains, so other code must not reformat it. Start has to run first,
 * since it writes the amounts the countdown reads.
 */
#include "board/screen/ui_target.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "board/configure.h"
#include "board/level_loader.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using platform::Vec3;

namespace {

// The icon's scale by target kind; nothing for kinds whose icon keeps the template's scale.
bool IconScale(TARGET_TYPE type, Vec3& scale) {
  switch (type) {
    case TARGET_TYPE::COOKIE:
    case TARGET_TYPE::MARSHMALLOW:
    case TARGET_TYPE::COLLECTIBLE:
      scale = {1, 1, 0};
      return true;
    case TARGET_TYPE::WAFFLE:
    case TARGET_TYPE::CAGE:
      scale = {0.75f, 0.75f, 0};
      return true;
    default:
      return false;
  }
}

void SetShown(platform::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

// Fetches the references anew on each call. An empty reference, or a k outside 1 to 4, gives null
// members, so callers test each one before use.
UITarget::Slot UITarget::SlotOf(int k) const {
  switch (k) {
    case 1:
      return {target1.get(), target1Amount.get(), target1Tick.get()};
    case 2:
      return {target2.get(), target2Amount.get(), target2Tick.get()};
    case 3:
      return {target3.get(), target3Amount.get(), target3Tick.get()};
    case 4:
      return {target4.get(), target4Amount.get(), target4Tick.get()};
    default:
      return {nullptr, nullptr, nullptr};
  }
}

void UITarget::Start() {
  const LevelLoader* loader = LevelLoader::instance();
  std::vector<platform::RectTransform*> shown;
  for (int k = 1; k <= 4; ++k) {
    const Slot slot = SlotOf(k);
    // A missing loader reads as NONE for each slot, so below the continue the loader is known to
    // be non-null.
    const TARGET_TYPE type = loader ? loader->TargetType(k) : TARGET_TYPE::NONE;
    if (type == TARGET_TYPE::NONE) {
      if (slot.icon) {
        platform::GameObject* whole = slot.icon->gameObject()->parent();
        (whole ? whole : slot.icon->gameObject())->SetActive(false);
      }
      continue;
    }
    SetShown(slot.icon, true);
    SetShown(slot.amount, true);
    SetShown(slot.tick, false);
    if (slot.icon) {
      slot.icon->sprite = platform::Sprite(
          type == TARGET_TYPE::SCORE ? Configure::ScoreTargetIcon()
                                     : Configure::TargetIconTemplate(type, loader->TargetColor(k)));
      Vec3 scale;
      if (IconScale(type, scale)) slot.icon->transform().localScale = scale;
    }
    if (slot.amount) {
      slot.amount->text = std::to_string(loader->TargetAmount(k));
      // Points run to five digits: the counter spans the slot's width under the star.
      auto* rect = slot.amount->GetComponent<platform::RectTransform>();
      if (type == TARGET_TYPE::SCORE && rect) {
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
        rect->sizeDelta = {kScoreAmountWidth, rect->sizeDelta.y};
      }
    }
    // A slot without an icon, or whose icon has no parent with a RectTransform, is left out of the
    // spread and keeps its own position.
    platform::GameObject* whole = slot.icon ? slot.icon->gameObject()->parent() : nullptr;
    if (auto* rect = whole ? whole->GetComponent<platform::RectTransform>() : nullptr) {
      shown.push_back(rect);
    }
  }
  // Centres the row on x = 0: two slots stand at -52.5 and 52.5, three at -105, 0 and 105. The
  // size becomes a float before 1 is subtracted, so an empty list cannot wrap around; the loop
  // then does nothing.
  const float first = -kSlotSpacing * (static_cast<float>(shown.size()) - 1) / 2;
  for (size_t n = 0; n < shown.size(); ++n) {
    shown[n]->SetAnchoredPosition(
        {first + kSlotSpacing * static_cast<float>(n), shown[n]->anchoredPosition().y});
  }
}

void UITarget::UpdateScore(int score) {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return;
  for (int k = 1; k <= 4; ++k) {
    if (loader->TargetType(k) != TARGET_TYPE::SCORE) continue;
    const Slot slot = SlotOf(k);
    // Clamped at 0 once the score passes the target: an amount of 5000 with a score of 3200 leaves
    // 1800, and with 5600 leaves 0, which swaps the counter for the tick.
    const int needed = std::max(0, loader->TargetAmount(k) - score);
    if (slot.amount) slot.amount->text = std::to_string(needed);
    SetShown(slot.amount, needed > 0);
    SetShown(slot.tick, needed <= 0);
  }
}

void UITarget::UpdateTargetAmount(int target) {
  const Slot slot = SlotOf(target);
  if (!slot.amount) return;
  // A reference to the label's own string, so it has to be parsed before the text is replaced
  // below.
  const std::string& shown = slot.amount->text;
  int number = 0;
  // A counter that does not read as a number counts as 0: the tick shows.
  std::from_chars(shown.data(), shown.data() + shown.size(), number);
  // "2" becomes "1" and stays visible; "1" becomes "0" and gives way to the tick. Unreadable text
  // goes from 0 to -1, which is hidden at once.
  number -= 1;
  slot.amount->text = std::to_string(number);
  if (number <= 0) {
    SetShown(slot.amount, false);
    SetShown(slot.tick, true);
  }
}
