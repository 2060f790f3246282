#pragma once
// "Map": the scrolling map of levels, the scene the game opens on and returns to between levels.
//
// Objects, for tests and tools: "Canvas" (the popups open under it), "Canvas/Map" (the viewport,
// with MapScrollView), "Canvas/Map/Content" (the scrolled content), "Canvas/Map/Content/Levels"
// (child n is the button of level n), "Person" (the player's marker, under the levels once placed),
// "Canvas/TopBar" with "Gems/Amount", "Stars/Amount" and "Lives" (the lives counter),
// "Canvas/Settings", "Canvas/FoundTarget", and "MapScene" (MapScene with the popup openers).
// The persistent objects of the game (Configure, LevelLoader, GameData, the music) are created
// when missing.

inline constexpr const char* kMapSceneName = "Map";

void RegisterMapScene();
