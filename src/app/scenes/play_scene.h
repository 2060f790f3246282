#pragma once
// The play scene, "Play": the main camera, the canvas, the board object "Board" with the popups it
// opens at level start, and the run-long singletons (Configure, LevelLoader, AudioManager,
// GameData) when they do not exist yet. With no level chosen the board plays the start-up level.

inline constexpr const char* kPlaySceneName = "Play";

// Registers the scene and the board's templates.
void RegisterPlayScene();
