#pragma once
// The templates of the map and its popups, registered by resource path:
//   "Prefabs/MapScene/Loading Image"  the picture over the scene fade (a turning sweet, "Loading")
//   "Prefabs/MapScene/Level"          one level button of the map (UILevel)
//   "LevelPopup"                      the level popup (UILevelPopup)
//   "SettingsPopup"                   the map's settings popup: sound, music, notifications
//   "InLevelSettingsPopup"            the level screen's settings popup: map, replay, resume
//   "LifePopup"                       the lives popup (refill for Gems)
// Every popup carries the game's Popup component and closes with it.

#include "map/template_names.h"

namespace map_templates {

void RegisterMapTemplates();

}  // namespace map_templates
