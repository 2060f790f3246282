#pragma once
// The map's scroll layout. UIScrollViewport sizes the viewport to the whole canvas
// (720 x screen height x 720 / screen width) and pins it to the bottom of the screen, so the
// content's local y is its bottom's height above the screen's bottom; UIScrollContent makes the
// content as tall as its
// stacked background images plus 400 units (150 more on a 4:3 screen).

#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"

class UIScrollViewport : public platform::Component {
 protected:
  void Start() override { Layout(); }
  void Update() override { Layout(); }

 private:
  void Layout();
};

class UIScrollContent : public platform::Component {
 public:
  static constexpr float kExtraHeight = 400;
  static constexpr float kExtraHeightFourByThree = 150;

  std::vector<platform::Ref<platform::RectTransform>> images;

  // The content height the layout gives for these image heights on this screen.
  static float ContentHeight(const std::vector<float>& imageHeights, int screenWidth,
                             int screenHeight);

 protected:
  void Start() override;
};
