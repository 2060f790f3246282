/*
 * Builds the level screen's settings button and switches the music to the play loop. The button's
 * object carries both a UISettings and the PopupOpener it uses, and a click goes through
 * UISettings::SettingsClick.
 */
#include "map/level_screen_controls.h"

#include "board/board.h"
#include "map/animated_button.h"
#include "map/background_music.h"
#include "map/map_templates.h"
#include "map/popup_opener.h"
#include "map/sound_button.h"
#include "map/ui_build.h"
#include "map/ui_settings.h"

namespace level_screen_controls {

void Add(platform::GameObject* canvas, Board* board) {
  if (!canvas) return;
  AnimatedButton* button = ui_build::Button(canvas, "Settings", "Sprites/UI/settings_button",
                                            {-58, -58}, {90, 90}, {}, ui_build::kTopRight);
  platform::GameObject* object = button->gameObject();
  auto* settings = object->AddComponent<UISettings>();
  settings->board = board;
  auto* opener = object->AddComponent<PopupOpener>();
  opener->popupTemplate = map_templates::kInLevelSettingsPopup;
  settings->settingsPopup = opener;
  // The listener captures a Ref and tests it on each click, so a click does nothing once the Ref
  // is empty.
  platform::Ref<UISettings> self = settings;
  button->onClick().AddListener([self] {
    if (self) self->SettingsClick();
  });

  // A player that already exists is reused; a new one is made only when there is none.
  BackgroundMusic* music = BackgroundMusic::Instance();
  if (!music) {
    platform::GameObject* object = platform::GameObject::Create(MusicButton::kMusicObject);
    music = object->AddComponent<BackgroundMusic>();
  }
  // Within a scene build the player awakes later; it plays the clip it is given then.
  music->PlayClip(kPlayMusic);
}

}  // namespace level_screen_controls
