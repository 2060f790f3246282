/*
 * Walks through start-up: Awake fills in the logo's pictures and sound, and Start begins a
 * sequence that waits for the logo to end. An optional splash panel, the consent step, the
 * managers template and the first scene follow in that order, each stage reached from the one
 * before by a sequence, a button or a callback. The settings are loaded at first use and shared by
 * all stages.
 */
#include "framework/core/logo_scene_manager.h"

#include <cstdio>
#include <cstdlib>

#include "framework/core/consent_step.h"
#include "framework/storage/player_prefs.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"

namespace Orvex {

const OrvexSettings& LogoSceneManager::settings() {
  if (settings_) return *settings_;
  // Settings assigned beforehand take the place of the file; either way settings_ keeps the
  // result, so this happens once.
  if (settings_Orvex) {
    settings_ = settings_Orvex;
    return *settings_;
  }
  std::string error;
  settings_ =
      OrvexSettings::TryLoad(platform::Paths::ReadOnlyDataPath() / OrvexSettings::kFileName, error);
  if (!settings_) {
    // Nothing can start without them, and nothing has been written yet: the process ends here,
    // mid-frame, without running the destructors of a half-built app. The status is positive so
    // every system reads it as failure.
    const std::string message = "Orvex Settings not found! " + error;
    platform::Log::Error(message);
    std::fprintf(stderr, "sugarfall: %s\n", message.c_str());
    // _Exit need not flush the stdio buffers, so open output streams are flushed by hand first.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  return *settings_;
}

void LogoSceneManager::Awake() {
  // The first touch of the preferences store: it opens in the mode the settings ask for.
  Pellow::PlayerPrefs::EnableEncryption(encryptedPlayerPrefs());
  const OrvexSettings& shown = settings();
  platform::GameObject* background = nullptr;
  if (auto* image = backgroundImage.get()) {
    background = image->gameObject();
    // Kept inactive until the sprites and the clip are set, so the background is not active while
    // half filled in.
    background->SetActive(false);
    image->sprite = shown.logoBackgroundSprite;
  }
  if (auto* image = logoImage.get()) {
    image->sprite = shown.logoCorporationSprite;
    image->preserveAspect = true;
  }
  if (auto* source = audioSource.get(); source && !shown.logoSoundClip.empty()) {
    source->clip = platform::AudioClip::Load(shown.logoSoundClip);
  }
  if (background) background->SetActive(true);
}

void LogoSceneManager::Start() {
  const std::string& attribution = settings().AttributionConfigurationTemplate;
  if (!attribution.empty()) platform::Resources::Instantiate(attribution, gameObject());
  // With no scene to go to, the chain does not begin, and neither splash nor consent step is
  // shown.
  if (sceneToLoad().empty()) return;
  StartSequence(AfterLogo());
}

platform::Sequence LogoSceneManager::AfterLogo() {
  // skipIntro leaves out the logo wait and the splash, but not the consent step.
  if (!skipIntro) co_await platform::Wait(static_cast<float>(animationTime()));
  if (!skipIntro && !settings().splashPanel.empty()) {
    LoadSplash();
  } else {
    LoadGDPR();
  }
}

void LogoSceneManager::PlayLogoSound() {
  if (auto* source = audioSource.get(); source && source->clip.valid()) source->Play();
}

void LogoSceneManager::LoadSplash() {
  platform::GameObject* parent = nullptr;
  if (auto* image = backgroundImage.get()) parent = image->gameObject()->parent();
  platform::GameObject* panel = platform::Resources::Instantiate(settings().splashPanel, parent);
  if (!panel) {
    platform::Log::Error("start-up: no splash panel template \"" + settings().splashPanel + "\"");
    // A missing splash does not hold up start-up; the consent step comes next, as it would after
    // the splash.
    LoadGDPR();
    return;
  }
  splash_ = panel;
  // With a button the player decides when to go on and no timer runs; only a panel without one
  // moves on by itself after animationTime().
  if (auto* button = panel->GetComponentInChildren<platform::Button>()) {
    platform::Ref<LogoSceneManager> self(this);
    button->AddListener([self] {
      if (auto* manager = self.get()) manager->LoadGDPR();
    });
    return;
  }
  StartSequence(SplashWithoutButton());
}

platform::Sequence LogoSceneManager::SplashWithoutButton() {
  co_await platform::Wait(static_cast<float>(animationTime()));
  LoadGDPR();
}

void LogoSceneManager::LoadGDPR() {
  if (consentAsked_) return;  // the splash button may be pressed more than once
  consentAsked_ = true;
  platform::Ref<LogoSceneManager> self(this);
  ConsentStep::Current().ShowIfNeeded([self] {
    if (auto* manager = self.get()) manager->TermsOfServiceDialogClosed();
  });
}

void LogoSceneManager::TermsOfServiceDialogClosed() {
  if (managers_) return;
  if (!ManagersTemplate.empty()) {
    managers_ = platform::Resources::Instantiate(ManagersTemplate, gameObject());
    // A failed template is only logged, and start-up goes on without the managers.
    if (!managers_) {
      platform::Log::Error("start-up: no managers template \"" + ManagersTemplate + "\"");
    }
  }
  // The tracking answer is logged and nothing waits for it; AfterConsent starts either way.
  ConsentStep::Current().RequestTrackingPermission([](bool allowed) {
    platform::Log::Info(std::string("start-up: tracking ") + (allowed ? "allowed" : "not allowed"));
  });
  StartSequence(AfterConsent());
}

platform::Sequence LogoSceneManager::AfterConsent() {
  if (!skipIntro) co_await platform::Wait(1);
  LoadScene();
}

void LogoSceneManager::LoadScene() {
  if (!sceneToLoad().empty()) platform::SceneManager::LoadScene(sceneToLoad());
}

void LogoSceneManager::OnApplicationPause(bool paused) {
  // A paused app may be ended by the system without a quit call, so the preferences are written
  // out now.
  if (paused) Pellow::PlayerPrefs::Flush();
}

void LogoSceneManager::OnApplicationQuit() {
  Pellow::PlayerPrefs::Flush();
}

}  // namespace Orvex
