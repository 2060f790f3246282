#pragma once
// The play screen around the board, built on the scene's canvas: the top bar (moves, level and
// score, progress bar with the three stars, the cake), the target panel, the booster bar at the
// bottom and the settings button. The parts are wired to the board: its UITop, UITarget and target
// slots, the HUD's and the booster bar's hooks, the booster bar's board and purchase popups.
//
// Layout on a canvas at least 720 x 1280: the top bar and target panel hang from the top edge, the
// booster bar stands on the bottom edge, so taller screens only widen the gaps around the board
// and wider ones only widen the bars.

#include "platform/fwd.h"

class Board;

// Builds the play HUD under canvas for board.
void BuildPlayHud(platform::GameObject& canvas, Board& board);
