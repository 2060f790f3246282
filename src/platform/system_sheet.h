#pragma once
// SystemSheet: marks a root object that stands for what a phone shows over the app from outside it
// (the store's purchase sheet, a full-screen advert), which the desktop draws itself. As on a
// phone, such a sheet takes the back key: its onBack runs (cancel, close) and the game under it
// must not act on the key while the sheet is open (AnyOpen).

#include <functional>

#include "platform/component.h"

namespace platform {

class SystemSheet : public Component {
 public:
  // What the back key does to the sheet; empty: the key is taken and does nothing (an advert
  // before it may be closed).
  std::function<void()> onBack;

  // True while an active root object carries a sheet.
  static bool AnyOpen();

 protected:
  void Update() override;
};

}  // namespace platform
