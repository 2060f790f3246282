/*
 * Creates a copy of the template under the popup canvas, activates it, puts it on top and lets its
 * Popup component run the opening. Templates with an analytics screen also get a component
 * carrying that screen's name.
 */
#include "map/popup_opener.h"

#include "framework/analytics/analytic_behaviour.h"
#include "map/popup.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "progress/analytics_events.h"

void PopupOpener::Start() {
  m_canvas = platform::GameObject::Find("Canvas");
}

platform::GameObject* PopupOpener::OpenPopup() {
  if (!m_canvas) m_canvas = platform::GameObject::Find("Canvas");
  if (!m_canvas) {
    platform::Log::Error("popup \"" + popupTemplate + "\" not opened: no \"Canvas\" object");
    return nullptr;
  }
  platform::GameObject* popup = platform::Resources::Instantiate(popupTemplate, m_canvas.get());
  if (!popup) return nullptr;
  popup->SetActive(true);
  if (auto screen = analytics_events::ScreenOfPopup(popupTemplate)) {
    popup->AddComponent<Orvex::AnalyticBehaviour>()->screenName = std::string(*screen);
  }
  // Zero scale hides the copy until its opening takes over; without a Popup nothing would, hence
  // the full scale set below.
  popup->transform().localScale = platform::Vec3::Zero();
  popup->transform().SetAsLastSibling();
  if (auto* component = popup->GetComponent<Popup>()) {
    component->Open();
  } else {
    popup->transform().localScale = platform::Vec3::One();
  }
  return popup;
}
