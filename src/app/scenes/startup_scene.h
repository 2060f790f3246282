#pragma once
// "Startup": the scene the game opens on. The studio's logo with its sound on its backdrop, then
// (through Orvex::LogoSceneManager) the consent step, the framework's managers object and the
// first game scene named by the framework settings.
//
// Objects, for tests and tools: "Canvas/Background" (the backdrop), "Canvas/Background/Logo" (the
// studio's logo), "Orvex" (LogoSceneManager and the logo's sound; kept across scenes with the
// managers object built beneath it from kManagersTemplate: "Orvex/Managers", with the Dispatcher).

inline constexpr const char* kStartupSceneName = "Startup";
inline constexpr const char* kManagersTemplate = "Prefabs/Orvex/Managers";

void RegisterStartupScene();
