#pragma once
// Every scene of the game, registered by name with the scene manager. Each scene adds its one
// registration call to RegisterGameScenes() in game_scenes.cpp.

void RegisterGameScenes();
