#pragma once
// Orvex::LogoSceneManager: drives the start-up scene. It shows the studio's logo with its sound,
// then the optional splash panel, then the consent step; once the step is closed it builds the
// framework's managers object beneath itself and loads the first game scene.
//
// Timeline from Start (animationTime = T):
//   0         logo on screen (the logo animation calls PlayLogoSound)
//   T         splash panel created when one is set; with a button the player's click goes on,
//             without one T more seconds pass
//   then      ConsentStep::Current().ShowIfNeeded
//   closed    ManagersTemplate built beneath this object, tracking permission asked
//   closed+1s sceneToLoad loaded
// With an empty sceneToLoad the app stays on the logo: no consent step and no managers.
// With skipIntro (the --skip-intro option) the logo and splash waits and the 1 s wait are left out;
// the consent step and the managers object are not.
//
// Settings in use, on every read: settings assigned by code (SetSettings), else those assigned in
// the scene (settings_Orvex), else the settings file; when none can be had the app ends with
// status 1 and a message naming the file and the field.
// The manager also flushes the framework's preferences store when the app is paused or quits.

#include <optional>
#include <string>

#include "framework/core/orvex_settings.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

namespace Orvex {

class LogoSceneManager : public platform::Component {
 public:
  std::string ManagersTemplate;                 // template path of the managers object
  std::optional<OrvexSettings> settings_Orvex;  // assigned in the scene; may be absent
  platform::Ref<platform::Image> backgroundImage;
  platform::Ref<platform::Image> logoImage;
  platform::Ref<platform::AudioSource> audioSource;

  static inline bool skipIntro = false;

  const OrvexSettings& settings();
  void SetSettings(const OrvexSettings& settings) { settings_ = settings; }
  const std::string& sceneToLoad() { return settings().sceneToLoad; }
  int animationTime() { return settings().animationTime; }
  bool encryptedPlayerPrefs() { return settings().encryptedPlayerPrefs; }

  // The logo animation's sound moment.
  void PlayLogoSound();
  // The steps of the timeline above; LoadGDPR is also the splash button's action.
  void LoadSplash();
  void LoadGDPR();
  void TermsOfServiceDialogClosed();
  void LoadScene();

  // The splash panel while it is on screen (tests).
  platform::GameObject* splash() const { return splash_.get(); }
  bool consentAsked() const { return consentAsked_; }
  platform::GameObject* managers() const { return managers_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  platform::Sequence AfterLogo();
  platform::Sequence SplashWithoutButton();
  platform::Sequence AfterConsent();

  std::optional<OrvexSettings> settings_;
  platform::Ref<platform::GameObject> splash_;
  platform::Ref<platform::GameObject> managers_;
  bool consentAsked_ = false;
};

}  // namespace Orvex
