#pragma once
// Version: when it starts, shows "v" + the game's version + " " in the text label on its object.

#include <string>

#include "platform/component.h"

namespace Orvex {

class Version : public platform::Component {
 public:
  static std::string Text();

 protected:
  void Start() override;
};

}  // namespace Orvex
