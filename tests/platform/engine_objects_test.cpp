/*
 * Checks how parts are looked up by class on an object, its parent and its children, and how
 * template copies are built and named. The lookups mix engine classes with classes derived here,
 * so both kinds of match are exercised on one object. The template test registers builders by
 * path, instantiates them and then registers one path again to see the new builder take over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/physics2d.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/ui.h"

using namespace platform;

namespace {

// Empty like the class after it, so the two can only be told apart by type.
class GamePart : public Component {};
class OtherGamePart : public Component {};
// A game class on top of an engine one: it carries the engine class's kind bits.
class GameButton : public Button {};

class EngineObjects : public ::testing::Test {
 protected:
  HeadlessApp app{1};
};

TEST_F(EngineObjects, ComponentSearchesFindTheFirstMatchAmongEngineAndGameParts) {
  GameObject* object = GameObject::Create("Piece");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  auto* collider = object->AddComponent<BoxCollider2D>();
  // Added twice to the same object, here and as secondPart, so that GetComponent has to choose: it
  // returns the earlier one.
  auto* part = object->AddComponent<GamePart>();
  auto* button = object->AddComponent<GameButton>();
  auto* secondPart = object->AddComponent<GamePart>();
  GameObject* child = GameObject::Create("Child", object);
  auto* childPart = child->AddComponent<GamePart>();

  // Each result is stored as a Component*, which lets one loop compare pointers found through
  // different classes.
  const struct {
    const char* what;
    Component* found;
    Component* expected;
  } cases[] = {
      {"Component: the first part of any class", object->GetComponent<Component>(), sprite},
      {"an engine base class", object->GetComponent<Collider2D>(), collider},
      {"a game class after engine parts", object->GetComponent<GamePart>(), part},
      {"a game class derived from an engine class", object->GetComponent<GameButton>(), button},
      {"its engine base", object->GetComponent<Button>(), button},
      {"a game class the object has not got", object->GetComponent<OtherGamePart>(), nullptr},
      {"in a parent", child->GetComponentInParent<GameButton>(), button},
  };
  for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;

  // Five parts sit on the object itself; the search through children below adds childPart and
  // gives 6.
  EXPECT_EQ(object->GetComponents<Component>().size(), 5u);
  // Results come in the order the parts were added, with a child's parts after the object's own.
  EXPECT_EQ(object->GetComponents<GamePart>(), (std::vector<GamePart*>{part, secondPart}));
  EXPECT_EQ(object->GetComponentsInChildren<GamePart>(),
            (std::vector<GamePart*>{part, secondPart, childPart}));
  EXPECT_EQ(object->GetComponentsInChildren<Component>().size(), 6u);
}

TEST_F(EngineObjects, ATemplateCopyIsNamedAfterItsTemplateAndBuiltUnderThatName) {
  std::vector<std::string> namesWhileBuilding;
  Resources::RegisterTemplate("Prefabs/Test/blue", [&](GameObject& root) {
    // Runs once per copy and not at registration, so two copies of this template leave two "blue"
    // entries.
    namesWhileBuilding.push_back(root.name());
    root.AddComponent<SpriteRenderer>()->sprite = Sprite("Prefabs/Test/blue");
    root.AddComponent<GamePart>();
  });
  Resources::RegisterTemplate(
      "Prefabs/Test/Named", [&](GameObject& root) { namesWhileBuilding.push_back(root.name()); },
      "Widget");

  GameObject* first = Resources::Instantiate("Prefabs/Test/blue");
  // The second argument becomes the copy's parent and has no effect on its name.
  GameObject* second = Resources::Instantiate("Prefabs/Test/blue", first);
  GameObject* named = Resources::Instantiate("Prefabs/Test/Named");
  ASSERT_TRUE(first && second && named);
  // The builder sees the plain name; "(Clone)" is there only after Instantiate returns. For the
  // third copy the registered name "Widget" stands in for the path's last segment, "Named".
  EXPECT_EQ(namesWhileBuilding, (std::vector<std::string>{"blue", "blue", "Widget"}));
  EXPECT_EQ(first->name(), "blue(Clone)");
  EXPECT_EQ(second->name(), "blue(Clone)");
  EXPECT_EQ(second->parent(), first);
  EXPECT_EQ(named->name(), "Widget(Clone)");
  EXPECT_EQ(second->GetComponent<SpriteRenderer>()->sprite.path(), "Prefabs/Test/blue");
  EXPECT_NE(second->GetComponent<GamePart>(), nullptr);
  EXPECT_EQ(Resources::Instantiate("Prefabs/Test/none"), nullptr);

  // Registered again under the same path, the new builder (and root name) serve.
  Resources::RegisterTemplate(
      "Prefabs/Test/blue", [](GameObject& root) { root.AddComponent<OtherGamePart>(); }, "Blue");
  GameObject* rebuilt = Resources::Instantiate("Prefabs/Test/blue");
  EXPECT_EQ(rebuilt->name(), "Blue(Clone)");
  EXPECT_NE(rebuilt->GetComponent<OtherGamePart>(), nullptr);
  // The old builder no longer runs for this path, so nothing it used to add turns up.
  EXPECT_EQ(rebuilt->GetComponent<GamePart>(), nullptr);

  const std::vector<std::string> paths = Resources::TemplatePaths();
  EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
  // Registering a path twice replaces its entry, so it is listed once.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "Prefabs/Test/blue"), 1);
}

}  // namespace
