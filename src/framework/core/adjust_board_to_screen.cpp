/*
 * Fits the board camera once, in Start; later changes of screen or level are not followed.
 */
#include "framework/core/adjust_board_to_screen.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/input.h"

namespace Orvex {

float AdjustBoardToScreen::FittedSize(float screenWidth, float screenHeight, float currentSize,
                                      float safeHeight, int columns, int rows) {
  const float unit = screenHeight / (2 * currentSize);
  const float width = screenWidth / unit;
  const float spare = (safeHeight - kTopBar - kBottomBar) / unit;
  // With a 1080 x 1920 screen and safe height, size 5 and a 9 x 9 board, unit is 192, width 5.625
  // and spare about 8.1. The result is 0.5 * max(9 * 1920 / 1080, 9) = 8. The width term alone
  // gives back the current size, hence never less.
  return 0.5f * std::max(std::max(width, static_cast<float>(columns)) * screenHeight / screenWidth,
                         std::max(spare, static_cast<float>(rows)));
}

void AdjustBoardToScreen::Start() {
  auto* camera = GetComponent<platform::Camera>();
  const std::optional<BoardSize> board = boardSize ? boardSize() : std::nullopt;
  if (!camera || !board) return;
  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  // FittedSize divides by all three values.
  if (width <= 0 || height <= 0 || camera->orthographicSize() <= 0) return;
  camera->SetOrthographicSize(
      FittedSize(width, height, camera->orthographicSize(),
                 safeHeight < 0 ? platform::Screen::safeArea().height : safeHeight, board->columns,
                 board->rows));
}

}  // namespace Orvex
