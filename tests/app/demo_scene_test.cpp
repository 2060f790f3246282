// The developer's demo scene reads its words from the game's text table and follows a switch.

#include "app/scenes/demo_scene.h"

#include <gtest/gtest.h>

#include "framework/localization/localization_manager.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using platform::GameObject;

namespace {

// A missing object or text gives a marker string, so a wrong path fails the comparison instead of
// crashing the test.
std::string TextOf(const char* path) {
  GameObject* object = GameObject::Find(path);
  auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
  return text ? text->text : std::string("<missing>");
}

TEST(DemoScene, ItsWordsComeFromTheTextTable) {
  platform::HeadlessApp app(1);
  GameObject* managers = GameObject::Create("Texts");
  // The text table must outlive the LoadScene call below, which would otherwise take its object
  // away.
  GameObject::DontDestroyOnLoad(managers);
  auto* texts = managers->AddComponent<Orvex::LocalizationManager>();
  texts->localizationFile = "localization/texts";
  texts->localizationLanguage = "es";
  app.Step();
  ASSERT_TRUE(texts->IsReady());
  RegisterDemoScene();
  app.LoadScene(kDemoSceneName);
  app.Step(2);
  EXPECT_EQ(TextOf("Canvas/Label"), "Toca el botón");
  EXPECT_EQ(TextOf("Canvas/Button/Caption"), "Tócame");
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/Button")));
  // One tap expects the singular wording, and the second tap further down the plural.
  EXPECT_EQ(TextOf("Canvas/Label"), "Tocado 1 vez");
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/Button")));
  // Switched after the second tap with no step in between, so the label must be rewritten by the
  // switch itself and keep its count of 2.
  Orvex::LocalizationManager::SetLanguage("en");
  EXPECT_EQ(TextOf("Canvas/Label"), "Tapped 2 times") << "follows the switch";
  EXPECT_EQ(TextOf("Canvas/Button/Caption"), "Tap me");
  EXPECT_EQ(TextOf("Canvas/Title"), "Sugarfall");
}

}  // namespace
