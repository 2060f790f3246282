/*
 * Checks that the settings popup's notification switch, its picture and the stored
 * EnableNotifications value agree, whether changed by button or by toggle control, and that the
 * click sound obeys sound_on. MakePopup builds the popup; the tests then call its handlers and
 * read the results back.
 */
#include "map/sound_popup.h"

#include <gtest/gtest.h>

#include "map/ui_toggle.h"
#include "platform/engine_prefs.h"
#include "platform/headless/headless_app.h"
#include "platform/ui.h"

using namespace platform;

namespace {

class NotificationSwitch : public ::testing::Test {
 protected:
  SoundPopup* MakePopup() {
    GameObject* popup = GameObject::Create("SettingsPopup");
    GameObject* icon = GameObject::Create("Notifications", popup);
    auto* sound = popup->AddComponent<SoundPopup>();
    sound->notificationsImage = icon->AddComponent<Image>();
    sound->enableNotificationsSprite = "notifications_on";
    sound->disableNotificationsSprite = "notifications_off";
    // One step lets the popup start and show its picture, so a stored value must be set before
    // MakePopup is called.
    app.Step();
    return sound;
  }
  static std::string Picture(SoundPopup* popup) { return popup->notificationsImage->sprite.path(); }

  HeadlessApp app{4};
};

TEST_F(NotificationSwitch, FreshInstallShowsEnabledAndTheFirstTapStoresOff) {
  ASSERT_FALSE(EnginePrefs::HasKey("EnableNotifications"));
  SoundPopup* popup = MakePopup();
  EXPECT_EQ(Picture(popup), "notifications_on");
  popup->ButtonNotificationsClick();
  // The fallback of -1 is neither on nor off, so a missing key cannot pass for a stored 0.
  EXPECT_EQ(EnginePrefs::GetInt("EnableNotifications", -1), 0);
  EXPECT_EQ(Picture(popup), "notifications_off");
  popup->ButtonNotificationsClick();
  EXPECT_EQ(EnginePrefs::GetInt("EnableNotifications", -1), 1);
  EXPECT_EQ(Picture(popup), "notifications_on");
  // Reads the preferences back from storage, so a value held in memory alone would be lost here.
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetInt("EnableNotifications", -1), 1) << "saved at every change";
}

TEST_F(NotificationSwitch, StoredOffShowsDisabled) {
  EnginePrefs::SetInt("EnableNotifications", 0);
  SoundPopup* popup = MakePopup();
  EXPECT_EQ(Picture(popup), "notifications_off");
  EXPECT_FALSE(SoundPopup::NotificationsEnabled());
}

TEST_F(NotificationSwitch, ToggleControlStoresItsState) {
  SoundPopup* popup = MakePopup();
  GameObject* toggleObject = GameObject::Create("Toggle", popup->gameObject());
  auto* toggle = toggleObject->AddComponent<UiToggle>();
  popup->enableNotifications = toggle;
  // The listener ignores its argument because the handler takes the state from the popup's toggle,
  // so enableNotifications must be set first.
  toggle->AddListener([popup](bool) { popup->OnClickEnableNotificationsToggle(); });
  toggle->SetIsOn(false);
  EXPECT_EQ(EnginePrefs::GetInt("EnableNotifications", -1), 0);
  toggle->SetIsOn(true);
  EXPECT_EQ(EnginePrefs::GetInt("EnableNotifications", -1), 1);
}

TEST_F(NotificationSwitch, ClickSoundFollowsTheSoundSwitch) {
  SoundPopup* popup = MakePopup();
  EnginePrefs::SetInt("sound_on", 0);
  popup->ButtonClickAudio();
  EXPECT_FALSE(app.SoundPlayed("buttonClick"));
  EnginePrefs::SetInt("sound_on", 1);
  popup->ButtonClickAudio();
  EXPECT_TRUE(app.SoundPlayed("buttonClick"));
}

}  // namespace
