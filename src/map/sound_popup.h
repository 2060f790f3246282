#pragma once
// SoundPopup: the settings popup of the map, with the sound and music switches (their own
// components) and the player's notification switch, kept as "EnableNotifications" in the engine's
// preference store (1 on, 0 off, missing means on).

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/sprite.h"

class UiToggle;

class SoundPopup : public platform::Component {
 public:
  static constexpr const char* kKey = "EnableNotifications";

  platform::Ref<UiToggle> enableNotifications;  // may be empty: the popup uses the button
  platform::Ref<platform::Image> notificationsImage;
  platform::Sprite enableNotificationsSprite;
  platform::Sprite disableNotificationsSprite;

  void ButtonNotificationsClick();
  void OnClickEnableNotificationsToggle();
  void ButtonClickAudio();

  static bool NotificationsEnabled();

 protected:
  void Start() override;

 private:
  void ShowNotifications(bool enabled);
};
