/*
 * Drives a headless app frame by frame and checks when component callbacks fire, when destruction
 * takes effect, what outlives a scene change and when a new scene is first shown. Recorder parts
 * append tagged entries to the one list g_calls, which the fixture clears before each of its
 * tests, so a comparison covers just what happened since the last clear. Callbacks run either
 * inside the call that causes them, such as SetActive, or inside app.Step, so the place of each
 * Step among the calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/headless/headless_app.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/single_instance.h"

using namespace platform;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  // Callers set this after AddComponent returns. On an active object Awake has been recorded under
  // "r" by then; in a template build Awake is held back, so its entry carries the new tag.
  std::string tag = "r";

 protected:
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override { g_calls.push_back(tag + ".Update"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override {
    g_calls.push_back(tag + (paused ? ".Pause" : ".Resume"));
  }
  void OnApplicationQuit() override { g_calls.push_back(tag + ".Quit"); }
};

class EngineLifecycle : public ::testing::Test {
 protected:
  // The list is global and would otherwise carry one test's entries into the next.
  void SetUp() override { g_calls.clear(); }
  HeadlessApp app{1};
};

TEST_F(EngineLifecycle, MomentsComeInEngineOrder) {
  auto* object = GameObject::Create("A");
  object->AddComponent<Recorder>();
  // On an active object AddComponent itself runs Awake and OnEnable. Start waits for the next
  // frame and comes just before the first Update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
  g_calls.clear();
  object->SetActive(false);
  // A frame spent inactive adds no Update, and switching back on repeats OnEnable but not Awake.
  app.Step();
  object->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  g_calls.clear();
  app.app().SetPaused(true);
  app.app().SetPaused(false);
  app.app().Quit();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Pause", "r.Resume", "r.Quit"}));
  g_calls.clear();
  GameObject::Destroy(object);
  EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
  app.Step();
  // Only the last two entries are compared, so anything else recorded during that final frame does
  // not matter.
  EXPECT_EQ(g_calls.back(), "r.OnDestroy");
  EXPECT_EQ(g_calls[g_calls.size() - 2], "r.OnDisable");
}

TEST_F(EngineLifecycle, InactiveObjectAwakesOnFirstActivation) {
  auto* object = GameObject::Create("Sleeper");
  // Must come before AddComponent, which would otherwise run Awake at once.
  object->SetActive(false);
  object->AddComponent<Recorder>();
  app.Step(3);
  EXPECT_TRUE(g_calls.empty());
  object->SetActive(true);
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(EngineLifecycle, TemplateAwakensAfterWholeTreeIsBuilt) {
  Resources::RegisterTemplate("Prefabs/Test/Widget", [](GameObject& root) {
    root.AddComponent<Recorder>()->tag = "root";
    auto* child = GameObject::Create("Child", &root);
    child->AddComponent<Recorder>()->tag = "child";
    // Nothing may have awoken while the tree is still being built.
    EXPECT_TRUE(g_calls.empty());
  });
  GameObject* clone = Resources::Instantiate("Prefabs/Test/Widget");
  ASSERT_NE(clone, nullptr);
  // The name is the last segment of the template's path with "(Clone)" added.
  EXPECT_EQ(clone->name(), "Widget(Clone)");
  // Each object gets both its calls before the next one starts, parent ahead of child.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                               "child.OnEnable"}));
  EXPECT_EQ(GameObject::Find("Widget(Clone)"), clone);
  // A slash in the name leads from an object to its child.
  EXPECT_EQ(GameObject::Find("Widget(Clone)/Child"),
            &clone->transform().Find("Child")->gameObject());
  EXPECT_EQ(Resources::Instantiate("Prefabs/Test/Missing"), nullptr);
}

TEST_F(EngineLifecycle, FindSkipsInactiveAndDestroyedObjects) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Target", parent);
  EXPECT_EQ(GameObject::Find("Target"), child);
  parent->SetActive(false);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
  EXPECT_NE(parent->transform().Find("Target"), nullptr)
      << "transform lookup sees inactive children";
  parent->SetActive(true);
  // Tests false once the object is gone, so it can still be asked after the destroying frame, when
  // the raw pointer may no longer be used.
  Ref<GameObject> weak(child);
  // Only the parent is named here; the child goes with it.
  GameObject::Destroy(parent);
  EXPECT_TRUE(weak) << "still there until the end of the frame";
  app.Step();
  EXPECT_FALSE(weak);
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
}

TEST_F(EngineLifecycle, TimedDestroyWaitsForGameTime) {
  Ref<GameObject> object(GameObject::Create("Effect"));
  GameObject::Destroy(object.get(), 0.5f);
  app.Advance(0.45);
  EXPECT_TRUE(object);
  // 0.45 falls short of the 0.5 delay and 0.45 + 0.1 = 0.55 passes it, leaving 0.05 on either
  // side.
  app.Advance(0.1);
  EXPECT_FALSE(object);
}

class Manager : public Component {
 public:
  static Manager* instance() { return SingleInstance<Manager>::Get(); }

 protected:
  // Awake comes before Start and Update, so the claim is settled before either can run.
  void Awake() override { SingleInstance<Manager>::Claim(this, true); }
};

TEST_F(EngineLifecycle, SecondManagerDestroysItselfAndFirstSurvivesSceneLoads) {
  SceneManager::Register("SceneA", [] { GameObject::Create("Manager")->AddComponent<Manager>(); });
  SceneManager::Register("SceneB", [] {
    GameObject::Create("Manager")->AddComponent<Manager>();
    GameObject::Create("OnlyInB");
  });
  app.LoadScene("SceneA");
  Manager* first = Manager::instance();
  ASSERT_NE(first, nullptr);
  app.LoadScene("SceneB");
  // Destruction takes effect at the end of a frame, so this step makes sure the second Manager is
  // gone before the count.
  app.Step();
  EXPECT_EQ(Manager::instance(), first);
  EXPECT_EQ(GameObject::FindAll("Manager").size(), 1u);
  EXPECT_NE(GameObject::Find("OnlyInB"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene(), "SceneB");
  app.LoadScene("SceneA");
  EXPECT_EQ(GameObject::Find("OnlyInB"), nullptr) << "scene objects go with their scene";
}

}  // namespace

namespace {

// A label filled by a part that another part makes in its Start, as the map's buttons are.
class FilledLater : public Component {
 public:
  // Static, so it can be read without a pointer to the part; it outlives the test, which therefore
  // sets it to 0 first.
  static inline int started = 0;

 protected:
  void Start() override { ++started; }
};

// The child made in Start has a Start of its own still to come, so the scene needs a further round
// before it is filled. With forever set, each round leaves another part waiting.
class MakesAPartAtStart : public Component {
 public:
  bool forever = false;  // every new part makes another

 protected:
  void Start() override {
    GameObject* part = GameObject::Create("Part", gameObject());
    if (forever) {
      // Setting the flag after AddComponent is early enough, since the new part's Start has not
      // run yet.
      part->AddComponent<MakesAPartAtStart>()->forever = true;
    } else {
      part->AddComponent<FilledLater>();
    }
  }
};

TEST(FirstFrameOfAScene, IsShownOnlyOnceEveryPartHasStarted) {
  HeadlessApp app{1};
  std::vector<int> startedWhenShown;
  app.backend().OnPresent([&](App& shown) {
    // The callback also runs for frames that are held back, so those are left out here.
    if (shown.frameShown()) startedWhenShown.push_back(FilledLater::started);
  });
  FilledLater::started = 0;
  SceneManager::Register("Filling",
                         [] { GameObject::Create("Root")->AddComponent<MakesAPartAtStart>(); });
  SceneManager::LoadScene("Filling");
  app.Step();  // the load happens at the end of this frame
  EXPECT_FALSE(app.app().sceneShown());
  // Frames shown before the new scene are counted off, which makes this the index of the new
  // scene's first shown frame.
  const size_t before = startedWhenShown.size();
  app.Step(3);
  EXPECT_TRUE(app.app().sceneShown());
  ASSERT_GT(startedWhenShown.size(), before);
  EXPECT_EQ(startedWhenShown[before], 1) << "the first frame shown has the part filled in";
  EXPECT_EQ(startedWhenShown.size() - before, 2u) << "one frame held back, not more";
}

TEST(FirstFrameOfAScene, ASceneThatNeverSettlesIsShownAfterAFewFrames) {
  HeadlessApp app{1};
  int shown = 0;
  app.backend().OnPresent([&](App& frame) { shown += frame.frameShown() ? 1 : 0; });
  SceneManager::Register("Growing", [] {
    GameObject::Create("Root")->AddComponent<MakesAPartAtStart>()->forever = true;
  });
  SceneManager::LoadScene("Growing");
  app.Step();
  // Drops what was shown up to the load, leaving only the ten frames below to count.
  shown = 0;
  app.Step(10);
  // At most six of the ten frames may be held back, although some part is always waiting to start.
  EXPECT_GE(shown, 4);
}

}  // namespace
