#include "app/scenes/startup_scene.h"

#include "framework/core/dispatcher.h"
#include "framework/core/logo_scene_manager.h"
#include "map/ui_build.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/tween.h"

using platform::GameObject;

namespace {

constexpr float kLogoSize = 470;       // canvas units, the logo's square
constexpr float kLogoGrowDelay = 0.2f;  // the logo pops (with its sound) just after the first frame
constexpr float kLogoGrow = 0.6f;

void BuildManagers(GameObject& root) {
  root.AddComponent<Orvex::Dispatcher>();
}

void BuildStartup() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->AddComponent<platform::Camera>()->backgroundColor =
      platform::Color::FromHex("#ffe1ee");

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<platform::Canvas>();
  GameObject* background = ui_build::Fill(canvas, "Background");
  auto* backgroundImage = ui_build::AddImage(background, platform::Sprite());
  backgroundImage->raycastTarget = false;
  GameObject* logo =
      ui_build::Rect(background, "Logo", {0, 40}, {kLogoSize, kLogoSize}, ui_build::kCentre);
  auto* logoImage = ui_build::AddImage(logo, platform::Sprite());
  logoImage->raycastTarget = false;

  GameObject* orvex = GameObject::Create("Orvex");
  GameObject::DontDestroyOnLoad(orvex);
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
  platform::Resources::RegisterTemplate(kManagersTemplate, BuildManagers, "Managers");
  platform::SceneManager::Register(kStartupSceneName, BuildStartup);
}
