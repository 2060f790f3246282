#include "app/scenes/startup_scene.h"

#include "app/scenes/framework_dialogs.h"
#include "app/scenes/framework_managers.h"
#include "framework/core/dispatcher.h"
#include "framework/core/gdpr_manager.h"
#include "framework/core/links.h"
#include "framework/core/logo_scene_manager.h"
#include "framework/core/notifications_manager.h"
#include "framework/core/orvex_settings.h"
#include "framework/core/rate_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/popup.h"
#include "map/ui_build.h"
#include "map/url_opener.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/tween.h"

using platform::GameObject;

namespace {

constexpr float kLogoSize = 470;        // canvas units, the logo's square
constexpr float kLogoGrowDelay = 0.2f;  // the logo pops (with its sound) just after the first frame
constexpr float kLogoGrow = 0.6f;

void BuildManagers(GameObject& root) {
  const Orvex::OrvexSettings& settings = Orvex::OrvexSettings::Instance();
  root.AddComponent<Orvex::Dispatcher>();
  auto* rate = root.AddComponent<Orvex::RateManager>();
  rate->loadRateManager = settings.LoadRateManager;
  rate->settings = settings.rateSettings;
  rate->androidIcon = settings.androidIcon;
  if (settings.LoadNotificationsModule) {
    auto* reminders = root.AddComponent<Orvex::NotificationsManager>();
    reminders->settings = settings.notificationsSettings;
    reminders->productName = settings.consent.productName;
  }
}

// The text table and the consent manager come before the managers: the terms step is shown, in
// the player's language, before the managers object is built.
void AddTextsAndConsent(GameObject& orvex) {
  const Orvex::OrvexSettings& settings = Orvex::OrvexSettings::Instance();
  // The game adds its framework managers before the first scene; a second text table here would
  // lose the claim to theirs and take this whole object (the logo and consent step) with it.
  if (settings.LoadLocalizationManager && !HasTextTableManager()) {
    auto* texts = orvex.AddComponent<Orvex::LocalizationManager>();
    texts->localizationFile = settings.localizationFile;
    texts->localizationLanguage = settings.localizationLanguage;
    texts->localizedFonts = settings.localizedFonts;
  }
  orvex.AddComponent<Orvex::GDPRManager>()->settings = settings.consent;
}

void BuildStartup() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->AddComponent<platform::Camera>()->backgroundColor =
      platform::Color::FromHex("#ffe1ee");

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<platform::Canvas>();
  canvas->AddComponent<Orvex::PopupBackKey>();
  GameObject* background = ui_build::Fill(canvas, "Background");
  auto* backgroundImage = ui_build::AddImage(background, platform::Sprite());
  backgroundImage->raycastTarget = false;
  GameObject* logo =
      ui_build::Rect(background, "Logo", {0, 40}, {kLogoSize, kLogoSize}, ui_build::kCentre);
  auto* logoImage = ui_build::AddImage(logo, platform::Sprite());
  logoImage->raycastTarget = false;

  GameObject* orvex = GameObject::Create("Orvex");
  GameObject::DontDestroyOnLoad(orvex);
  AddTextsAndConsent(*orvex);
  auto* sound = orvex->AddComponent<platform::AudioSource>();
  auto* manager = orvex->AddComponent<Orvex::LogoSceneManager>();
  manager->ManagersTemplate = kManagersTemplate;
  manager->backgroundImage = backgroundImage;
  manager->logoImage = logoImage;
  manager->audioSource = sound;

  // The logo animation: it grows in and its sound plays as it starts.
  if (!Orvex::LogoSceneManager::skipIntro) {
    logo->transform().localScale = {0.6f, 0.6f, 1};
    platform::Ref<Orvex::LogoSceneManager> owner(manager);
    platform::Tweens::Scale(logo, {1, 1, 1}, kLogoGrow)
        .SetEase(platform::Ease::OutBack)
        .SetDelay(kLogoGrowDelay)
        .OnStart([owner] {
          if (auto* startup = owner.get()) startup->PlayLogoSound();
        });
  }
}

}  // namespace

void RegisterStartupScene() {
  RegisterFrameworkDialogs();
  Orvex::ConsentStep::SetCurrent(std::make_shared<Orvex::GdprConsentStep>());
  Orvex::Links::SetOpener(url_opener::Open);
  platform::Resources::RegisterTemplate(kManagersTemplate, BuildManagers, "Managers");
  platform::SceneManager::Register(kStartupSceneName, BuildStartup);
}
