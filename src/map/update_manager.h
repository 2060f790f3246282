#pragma once
// UpdateManager: the update dialog. Its buttons open the store address or close the dialog.

#include <string>

#include "platform/component.h"

class UpdateManager : public platform::Component {
 public:
  std::string url;

  // Logs "ShowURL: " + url and opens it (http and https addresses only) when it is not empty.
  void ShowURL();
  // Logs "CloseDialog" and destroys the dialog.
  void CloseDialog();
};
