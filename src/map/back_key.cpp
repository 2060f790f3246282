#include "map/back_key.h"

#include "framework/ui/popup.h"
#include "map/animated_button.h"
#include "map/popup.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/system_sheet.h"

using platform::GameObject;

namespace back_key {

bool Pressed() {
  // A store sheet or an advert over the game takes the key itself.
  return platform::Input::GetKeyDown(platform::KeyCode::Escape) &&
         !platform::SystemSheet::AnyOpen();
}

GameObject* CloseTopmostPopup() {
  GameObject* canvas = GameObject::Find("Canvas");
  if (!canvas) return nullptr;
  const auto& children = canvas->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject* child = it->get();
    if (!child || !child->activeSelf()) continue;
    // The framework's dialogs (rating, consent) sit on the same canvas, above or below ours.
    if (Orvex::Popup* dialog = Orvex::Popup::TakesBackKey(child)) {
      dialog->Hide(true);
      return child;
    }
    Popup* popup = child->GetComponent<Popup>();
    if (!popup || popup->closing()) continue;
    platform::Transform* close = child->transform().Find("Close");
    AnimatedButton* button = close ? close->gameObject().GetComponent<AnimatedButton>() : nullptr;
    if (button && button->interactable && close->gameObject().activeInHierarchy()) {
      button->onClick().Invoke();
    }
    return child;
  }
  return nullptr;
}

}  // namespace back_key
