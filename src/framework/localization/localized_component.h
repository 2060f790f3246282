#pragma once
// Orvex::LocalizedComponent: a component that shows something of the text table (a label's text,
// lettered art). It shows it when it starts, again when the table becomes ready (one built before
// the table was loaded is not left blank), and on every language switch.

#include "platform/component.h"

namespace Orvex {

class LocalizedComponent : public platform::Component {
 public:
  // Shows the language now in use.
  virtual void Refresh() = 0;
  // Every live one shows the language now in use (the table became ready, or the language changed).
  static void RefreshAll();

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override;
};

}  // namespace Orvex
