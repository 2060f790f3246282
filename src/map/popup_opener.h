#pragma once
// PopupOpener: opens a new copy of a popup template under the canvas object named "Canvas". The
// copy is named after the template with "(Clone)" appended ("TargetPopup(Clone)"), which is how
// other code finds an open popup. Opening twice makes two copies: callers that must not open twice
// look for the name first.

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class PopupOpener : public platform::Component {
 public:
  std::string popupTemplate;                     // resource path of the popup template
  platform::Ref<platform::GameObject> m_canvas;  // the popup canvas; looked up again when gone

  // The new popup object, or null when the template or the canvas does not exist.
  platform::GameObject* OpenPopup();

 protected:
  void Start() override;
};
