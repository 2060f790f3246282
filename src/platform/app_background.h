#pragma once
// Sends the app to the background the way the phone's own back gesture does, where the system
// has such a thing (Android: the activity's moveTaskToBack). False where it has not (desktop).

namespace platform {

bool MoveAppToBackground();

}  // namespace platform
