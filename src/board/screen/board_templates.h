#pragma once
// The templates of the board's resource catalogue, built in code: cells, tiles, the 36 border
// pieces, pieces, overlays, the mask, collection boxes, effects, the gold star, the loading
// picture, and the popups the board opens at level start ("TargetPopup", "Plus5MovesPopup").
// Each world object draws the sprite of its own resource path. Safe to call more than once.

void RegisterBoardTemplates();
