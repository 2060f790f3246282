#include "map/sound_popup.h"

#include "map/click_sound.h"
#include "map/ui_toggle.h"
#include "platform/engine_prefs.h"
#include "platform/ui.h"

using platform::EnginePrefs;

bool SoundPopup::NotificationsEnabled() {
  return !EnginePrefs::HasKey(kKey) || EnginePrefs::GetInt(kKey) == 1;
}

void SoundPopup::Start() {
  // Any other stored value shows neither picture, as it is neither on nor off.
  if (!EnginePrefs::HasKey(kKey) || EnginePrefs::GetInt(kKey) == 1) {
    ShowNotifications(true);
  } else if (EnginePrefs::GetInt(kKey) == 0) {
    ShowNotifications(false);
  }
  if (auto* toggle = enableNotifications.get()) toggle->isOn = NotificationsEnabled();
  EnginePrefs::Save();
}

void SoundPopup::ShowNotifications(bool enabled) {
  if (auto* image = notificationsImage.get()) {
    image->sprite = enabled ? enableNotificationsSprite : disableNotificationsSprite;
  }
}

void SoundPopup::ButtonNotificationsClick() {
  // Missing means on, as the popup shows it: the first tap of a fresh install switches it off.
  if (NotificationsEnabled()) {
    EnginePrefs::SetInt(kKey, 0);
    ShowNotifications(false);
  } else {
    EnginePrefs::SetInt(kKey, 1);
    ShowNotifications(true);
  }
  EnginePrefs::Save();
}

void SoundPopup::OnClickEnableNotificationsToggle() {
  auto* toggle = enableNotifications.get();
  if (!toggle) return;
  EnginePrefs::SetInt(kKey, toggle->isOn ? 1 : 0);
  EnginePrefs::Save();
}

void SoundPopup::ButtonClickAudio() {
  click_sound::Play();
}
