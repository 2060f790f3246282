#pragma once
// AdjustBoardToScreen: on the board camera, widens the orthographic size when the board starts so
// that the loaded level's columns and rows fit between the top and bottom bars. It only ever
// widens.
//
//   u = H / (2 S)   pixels per world unit       w = W / u   visible width in units
//   v = (h - 235 - 130) / u   safe height left between the bars (h: the safe area's height)
//   size = 0.5 * max(max(w, columns) * H / W, max(v, rows))

#include <functional>
#include <optional>

#include "platform/component.h"

namespace Orvex {

class AdjustBoardToScreen : public platform::Component {
 public:
  static constexpr float kTopBar = 235;     // pixels
  static constexpr float kBottomBar = 130;  // pixels

  // Screen and safe-area height in pixels, the current size and the board's columns and rows.
  static float FittedSize(float screenWidth, float screenHeight, float currentSize,
                          float safeHeight, int columns, int rows);

  // The safe area's height in pixels; negative: the screen's safe area.
  float safeHeight = -1;

  struct BoardSize {
    int columns = 0;
    int rows = 0;
  };
  // The board's columns and rows when it starts; nothing while no level is loaded (the camera is
  // left as it is). Set by the scene that puts the camera and the board together.
  std::function<std::optional<BoardSize>()> boardSize;

 protected:
  void Start() override;
};

}  // namespace Orvex
