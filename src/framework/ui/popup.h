#pragma once
// Orvex::Popup: the framework's dialog base (not the game's ::Popup). Show fades the dialog in and
// grows its inner rectangle from nothing; Hide fades it out, tells the caller how it was closed,
// and then removes the dialog (OnHiding, overridable).
//
//   popup->Show(nullptr, [](bool cancelled, const std::any&) { ... });
//   popup->Hide(/*cancelled=*/false, choice);
//
// The back key (Escape) closes the topmost shown popup that allows it, as cancelled.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace Orvex {

// For a screen without back-key handling of its own (the start-up screen): the back key closes the
// topmost framework dialog among this object's children.
class PopupBackKey : public platform::Component {
 protected:
  void Update() override;
};

// The curve the framework's dialogs grow with: past full size and back.
float PopupOvershoot(float p);

class Popup : public platform::Component {
 public:
  enum class State { Shown = 0, Hidden, Showing, Hidding };
  using PopupClosed = std::function<void(bool cancelled, const std::any& outData)>;

  bool canAndroidBackClose = true;
  float animDuration = 0.3f;
  std::function<float(float)> animCurve = PopupOvershoot;  // the grow's progress
  platform::Ref<platform::GameObject> animContainer;       // the inner rectangle that grows
  bool isInitialized = false;
  State state = State::Hidden;
  PopupClosed callback;

  bool Show() { return Show({}, nullptr); }
  // From Hidden only; any other state refuses and keeps the callback it has.
  bool Show(const std::any& inData, PopupClosed closed);
  void Hide(bool cancelled) { Hide(cancelled, {}); }
  void Hide(bool cancelled, const std::any& outData);
  bool CanAndroidBackClose() const { return canAndroidBackClose; }

  // For callers that open templates which may or may not carry a popup: shows root's popup
  // (closed is told when it hides, also by the back key) and says whether it had one.
  static bool ShowOn(platform::GameObject* root, PopupClosed closed);
  // Hides root's popup (it removes itself once faded), or removes root at once without one.
  static void HideOrDestroy(platform::GameObject* root, bool cancelled);

  // The back key on these root objects (topmost last): hides the topmost popup that is showing or
  // shown and allows it, as cancelled. Returns it; null when none took the key.
  static Popup* CloseTopmost(const platform::GameObject::ChildList& roots);
  // The one popup of a root object if it takes the back key now.
  static Popup* TakesBackKey(platform::GameObject* root);

 protected:
  void Awake() override;
  virtual void Initialize();
  virtual void OnShowing(const std::any& inData);
  // The base removes the popup's object once it has faded out.
  virtual void OnHiding();

 private:
  bool destroyWhenHidden_ = false;
};

}  // namespace Orvex
