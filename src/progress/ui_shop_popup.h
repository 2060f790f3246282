#pragma once
// The two shop layouts. Both fill their five product slots, in catalogue order, with each product's
// title and price (the store's texts once it answered); products past the fifth are not shown.
//   UIShopPopupMap   the map's shop: closes an open level popup and puts its balance bar
//                    (topBar) at the top of the screen.
//   UIShopPopupPlay  the play scene's shop: shows the balance, except in the scene "Play", where
//                    its balance panel is hidden.
// A slot's buy button buys the product the slot shows (sku(i)).

#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class UIShopSlots : public platform::Component {
 public:
  static constexpr int kSlots = 5;
  std::array<platform::Ref<platform::Text>, kSlots> coin;  // titles; a slot is their parent
  std::array<platform::Ref<platform::Text>, kSlots> cost;  // price texts

  // The product of slot index (0 to 4); empty for a slot without one.
  const std::string& sku(int index) const { return skus_[static_cast<size_t>(index)]; }
  void ButtonClickAudio();

 protected:
  void FillSlots();

 private:
  std::array<std::string, kSlots> skus_;
};

class UIShopPopupMap : public UIShopSlots {
 public:
  platform::Ref<platform::GameObject> topBar;

 protected:
  void Start() override;
};

class UIShopPopupPlay : public UIShopSlots {
 public:
  platform::Ref<platform::Text> coinAmount;
  platform::Ref<platform::GameObject> coinPanel;
  std::vector<platform::Ref<platform::GameObject>> productPanels;

  void UpdateCoinAmountLabel();

 protected:
  void Start() override;
};
