#pragma once
// What a level costs in lives. A level that is started and not won costs one life: lost, left
// through the pause popup, or left by closing the game (then spent at the next start). A won level
// costs nothing. The started level is kept in the engine's preference store ("LevelInPlay"), so a
// level left by a crash or a killed app is charged once, when the game next reaches the map or
// starts a level.
//
//   level_lives::Started(level)   the board starts a level
//   level_lives::Won()            the win is saved
//   level_lives::Settle()         the map opens: a level left unwon costs its life now

namespace level_lives {

// The lives the player has now (the lives counter's stored value when no map counter runs).
int Lives();
// A level starts: a level still marked as in play costs its life first, then this one is marked.
void Started(int level);
// The level in play was won: it costs nothing.
void Won();
// A level still marked as in play was left without a win: one life is spent and the mark cleared.
// True when a life was charged.
bool Settle();

}  // namespace level_lives
