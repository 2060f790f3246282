#pragma once
// TextComponent: one text written to every label it holds (plain and rich; the engine has one
// label kind, so both are platform::Text). Without assigned labels it uses the one on its object.

#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace Orvex {

class TextComponent : public platform::Component {
 public:
  platform::Ref<platform::Text> uiText;
  platform::Ref<platform::Text> tmpText;

  const std::string& text() const { return _text; }
  void SetText(const std::string& value);

 protected:
  void Awake() override;

 private:
  std::string _text;
};

}  // namespace Orvex
