#pragma once
// The phone's back key (Escape on the desktop): it closes the topmost popup of the canvas named
// "Canvas" the way its own close button does, so whatever the close button does besides closing
// (the in-level settings give the board back its input) happens too.

#include "platform/fwd.h"

namespace back_key {

// The back key went down this frame and is the game's: no store sheet or advert is over it.
bool Pressed();

// Handles the key for the open popups: clicks the close button of the topmost popup that is not
// already closing, or hides the topmost framework dialog that lets the key close it (one that
// does not, such as a reminder banner, is passed over). Returns that popup (also one without a
// close button, which keeps the key: a level start or a win screen is not skipped by it); null when
// no popup is open.
platform::GameObject* CloseTopmostPopup();

}  // namespace back_key
