#pragma once
// The level screen's controls that lead back to the map: the settings button (top right), whose
// popup goes to the map, replays the level or resumes, and the play music.

namespace platform {
class GameObject;
}
class Board;

namespace level_screen_controls {

inline constexpr const char* kPlayMusic = "Music/play";

// Adds the settings button under canvas, acting on board, and switches the music to the play loop.
void Add(platform::GameObject* canvas, Board* board);

}  // namespace level_screen_controls
