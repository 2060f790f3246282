// The per-frame passes visit only the components that can act in them: components not started
// yet, and those whose Update or LateUpdate is their own. These tests show that skipping the
// others changes nothing a component can see, and that the main camera is found again when the
// one found before stops qualifying.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/headless/headless_app.h"

using namespace platform;

namespace {

std::vector<std::string> g_calls;

class Ticker : public Component {
 public:
  std::string tag = "t";

 protected:
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override { g_calls.push_back(tag + ".Update"); }
  void LateUpdate() override { g_calls.push_back(tag + ".Late"); }
};

// Only Start of its own: the engine stops visiting it in the update passes.
class Quiet : public Component {
 protected:
  void Start() override { g_calls.push_back("quiet.Start"); }
};

// Updates only while awake; another component wakes it.
class Sleeper : public Component {
 public:
  std::string tag = "s";
  bool awake = false;
  void Wake() {
    awake = true;
    ResumeUpdates();
  }

 protected:
  void Update() override {
    if (!awake) {
      PauseUpdates();
      return;
    }
    g_calls.push_back(tag + ".Update");
    awake = false;
  }
};

// Wakes its sleeper from its own Update.
class Waker : public Component {
 public:
  Sleeper* sleeper = nullptr;
  bool wake = false;

 protected:
  void Update() override {
    g_calls.push_back("waker.Update");
    if (wake && sleeper) sleeper->Wake();
    wake = false;
  }
};

Ticker* AddTicker(const std::string& name, GameObject* parent = nullptr) {
  auto* ticker = GameObject::Create(name, parent)->AddComponent<Ticker>();
  ticker->tag = name;
  return ticker;
}

class EngineFramePasses : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  HeadlessApp app{1};
};

TEST_F(EngineFramePasses, UpdatesKeepCreationOrderAmongQuietComponents) {
  AddTicker("a");
  GameObject::Create("q1")->AddComponent<Quiet>();
  AddTicker("b");
  GameObject::Create("q2")->AddComponent<Quiet>();
  app.Step(3);  // the quiet ones have been seen to do nothing by now
  g_calls.clear();
  AddTicker("c");
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "a.Update", "b.Update", "c.Update",
                                               "a.Late", "b.Late", "c.Late"}));
}

// Every way a class can come by an Update or a LateUpdate of its own: the passes call each as
// before, in creation order, and pass over the classes that inherit Component's.
class PublicTicker : public Component {
 public:
  void Update() override { g_calls.push_back("public.Update"); }
};
class PrivateTicker : public Component {
  void Update() override { g_calls.push_back("private.Update"); }
  void LateUpdate() override { g_calls.push_back("private.Late"); }
};
class InheritedTicker : public Ticker {
 public:
  InheritedTicker() { tag = "inherited"; }
};
class LateOnly : public Component {
 protected:
  void LateUpdate() override { g_calls.push_back("lateOnly.Late"); }
};
class Overloaded : public Component {
 public:
  void Update(int times) {
    for (int i = 0; i < times; ++i) g_calls.push_back("overloaded.Update(int)");
  }

 protected:
  void Update() override { Update(1); }
};

TEST_F(EngineFramePasses, EveryOwnUpdateIsCalledInCreationOrder) {
  GameObject::Create("q")->AddComponent<Quiet>();
  GameObject::Create("public")->AddComponent<PublicTicker>();
  GameObject::Create("lateOnly")->AddComponent<LateOnly>();
  GameObject::Create("private")->AddComponent<PrivateTicker>();
  GameObject::Create("overloaded")->AddComponent<Overloaded>();
  GameObject::Create("inherited")->AddComponent<InheritedTicker>();
  app.Step();
  g_calls.clear();
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"public.Update", "private.Update",
                                               "overloaded.Update(int)", "inherited.Update",
                                               "lateOnly.Late", "private.Late", "inherited.Late"}));
}

TEST_F(EngineFramePasses, AComponentActivatedLaterStartsAndUpdatesThen) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  AddTicker("late", parent);
  GameObject::Create("q")->AddComponent<Quiet>();
  app.Step(5);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"quiet.Start"}));
  g_calls.clear();
  parent->SetActive(true);
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.Late"}));
  g_calls.clear();
  parent->SetActive(false);
  app.Step(2);
  parent->SetActive(true);
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Update", "late.Late"}))
      << "a component that was started once is not started again, and still updates";
}

TEST_F(EngineFramePasses, DisabledThenEnabledComponentsUpdateAgain) {
  Ticker* ticker = AddTicker("t");
  app.Step();
  ticker->SetEnabled(false);
  app.Step(3);
  g_calls.clear();
  ticker->SetEnabled(true);
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Update", "t.Late"}));
}

TEST_F(EngineFramePasses, AComponentEnabledLaterStartsInTheNextFrame) {
  Ticker* ticker = AddTicker("t");
  ticker->SetEnabled(false);  // before its first frame: not started
  GameObject::Create("q")->AddComponent<Quiet>();
  app.Step(4);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"quiet.Start"}));
  g_calls.clear();
  ticker->SetEnabled(true);
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Start", "t.Update", "t.Late"}));
}

TEST_F(EngineFramePasses, AComponentStartedByAnotherStartIsStartedTheFrameAfter) {
  class Spawner : public Component {
   protected:
    void Start() override {
      g_calls.push_back("spawner.Start");
      AddTicker("spawned");
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spawner.Start"}));
  g_calls.clear();
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.Late"}));
}

TEST_F(EngineFramePasses, DestroyedComponentsLeaveThePasses) {
  Ticker* gone = AddTicker("gone");
  AddTicker("kept");
  app.Step();
  GameObject::Destroy(gone->gameObject());
  app.Step();  // destroyed at the end of this frame
  g_calls.clear();
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"kept.Update", "kept.Late"}));
}

TEST_F(EngineFramePasses, MainCameraIsFoundAgainWhenTheLastOneNoLongerQualifies) {
  auto* first = GameObject::Create("Main Camera")->AddComponent<Camera>();
  auto* second = GameObject::Create("Other Camera")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetName("Renamed");
  EXPECT_NE(Camera::main(), nullptr);
  second->gameObject()->SetName("Main Camera");
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first) << "the first enabled camera when none is called Main Camera";
  second->SetEnabled(true);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  second->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), second);
  GameObject::Destroy(second->gameObject());
  app.Step();
  EXPECT_EQ(Camera::main(), first);
}

TEST(EngineFramePassesAcrossApps, EachAppFindsItsOwnMainCamera) {
  HeadlessApp one(1);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  {
    HeadlessApp two(2);
    EXPECT_EQ(Camera::main(), nullptr) << "the other app's camera is not this app's";
    auto* own = GameObject::Create("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), own);
  }
  EXPECT_EQ(Camera::main(), camera);
}

}  // namespace

TEST_F(EngineFramePasses, APausedUpdateComesBackAtItsPlaceInCreationOrder) {
  // Woken by an earlier component: it runs in the same pass, as it would had it never paused.
  // Woken by a later one: from the next frame, its turn in this pass having gone by.
  auto* before = GameObject::Create("before")->AddComponent<Sleeper>();
  before->tag = "before";
  auto* waker = GameObject::Create("waker")->AddComponent<Waker>();
  auto* after = GameObject::Create("after")->AddComponent<Sleeper>();
  after->tag = "after";
  app.Step(2);  // both sleepers have paused
  g_calls.clear();
  waker->sleeper = after;
  waker->wake = true;
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"waker.Update", "after.Update"}));

  g_calls.clear();
  waker->sleeper = before;
  waker->wake = true;
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"waker.Update"}));
  g_calls.clear();
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"before.Update", "waker.Update"}));
}

namespace {

// Pauses its updates in its constructor, as a board piece does until it is dragged.
class BornAsleep : public Component {
 public:
  BornAsleep() { PauseUpdates(); }
  std::string tag = "asleep";
  int updateCalls = 0;
  bool awake = false;
  void Wake() {
    awake = true;
    ResumeUpdates();
  }

 protected:
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override {
    ++updateCalls;
    if (!awake) {
      PauseUpdates();
      return;
    }
    g_calls.push_back(tag + ".Update");
    awake = false;
  }
};

}  // namespace

TEST_F(EngineFramePasses, APartPausedInItsConstructorIsLeftOutOfThePassUntilWoken) {
  AddTicker("a");
  auto* asleep = GameObject::Create("asleep")->AddComponent<BornAsleep>();
  AddTicker("b");
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "asleep.Start", "b.Start", "a.Update",
                                               "b.Update", "a.Late", "b.Late"}));
  app.Step(2);
  EXPECT_EQ(asleep->updateCalls, 0);

  // Woken: at its place in creation order, from the next pass on and only while awake.
  g_calls.clear();
  asleep->Wake();
  app.Step(2);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"a.Update", "asleep.Update", "b.Update", "a.Late", "b.Late",
                                      "a.Update", "b.Update", "a.Late", "b.Late"}));

  // Woken in the frame it is made: it starts and updates in its first frame, as any new part.
  g_calls.clear();
  auto* fresh = GameObject::Create("fresh")->AddComponent<BornAsleep>();
  fresh->tag = "fresh";
  fresh->Wake();
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"fresh.Start", "a.Update", "b.Update",
                                               "fresh.Update", "a.Late", "b.Late"}));
}

namespace {

// Brings a component back, from its own Update or LateUpdate, the way the case says.
enum class BringBack { SetActive, SetEnabled, Reparent };
struct Revival {
  const char* name;
  BringBack how;
  bool fromLateUpdate;
};

class Reviver : public Component {
 public:
  Revival revival{};
  Ticker* target = nullptr;
  GameObject* shelf = nullptr;  // an inactive parent the target waits under when reparented

  // Out of the passes (false) or back (true).
  void Set(bool on) {
    switch (revival.how) {
      case BringBack::SetActive:
        target->gameObject()->SetActive(on);
        break;
      case BringBack::SetEnabled:
        target->SetEnabled(on);
        break;
      case BringBack::Reparent:
        target->gameObject()->SetParent(on ? nullptr : shelf);
        break;
    }
  }
  bool armed = false;

 protected:
  void Update() override {
    if (!revival.fromLateUpdate) Revive();
  }
  void LateUpdate() override {
    if (revival.fromLateUpdate) Revive();
  }

 private:
  void Revive() {
    if (!armed) return;
    armed = false;
    g_calls.push_back("revive");
    Set(true);
  }
};

// A reviver of type R and its target, made in the order asked for; the target's shelf (an
// inactive parent) made first.
template <typename R>
R* MakeReviver(bool reviverFirst, const Revival& revival) {
  GameObject* shelf = GameObject::Create("shelf");
  shelf->SetActive(false);
  R* reviver = nullptr;
  if (reviverFirst) reviver = GameObject::Create("reviver")->AddComponent<R>();
  Ticker* target = AddTicker("target");
  if (!reviverFirst) reviver = GameObject::Create("reviver")->AddComponent<R>();
  reviver->revival = revival;
  reviver->target = target;
  reviver->shelf = shelf;
  return reviver;
}

// The calls of the next frame, "|", and those of the frame after.
std::vector<std::string> NextTwoFrames(HeadlessApp& app) {
  g_calls.clear();
  app.Step();
  std::vector<std::string> calls = g_calls;
  calls.emplace_back("|");
  g_calls.clear();
  app.Step();
  calls.insert(calls.end(), g_calls.begin(), g_calls.end());
  return calls;
}

class EngineFramePassesRevival : public ::testing::TestWithParam<Revival> {
 protected:
  void SetUp() override { g_calls.clear(); }
  // A component that could not run for a few frames (so the passes have let it go) is brought
  // back in the middle of a pass by a component made before it, or after it.
  std::vector<std::string> ReviveFrom(bool reviverFirst) {
    HeadlessApp app{1};
    auto* reviver = MakeReviver<Reviver>(reviverFirst, GetParam());
    app.Step(2);
    reviver->Set(false);
    app.Step(3);
    reviver->armed = true;
    return NextTwoFrames(app);
  }
};

TEST_P(EngineFramePassesRevival, RunsInThePassUnderWayWhenItsTurnIsStillToCome) {
  using Calls = std::vector<std::string>;
  const Calls fromUpdate{"revive", "target.Update", "target.Late",
                         "|",      "target.Update", "target.Late"};
  const Calls fromLateUpdate{"revive", "target.Late", "|", "target.Update", "target.Late"};
  EXPECT_EQ(ReviveFrom(true), GetParam().fromLateUpdate ? fromLateUpdate : fromUpdate);
  const Calls passedInUpdate{"revive", "target.Late", "|", "target.Update", "target.Late"};
  const Calls passedInLateUpdate{"revive", "|", "target.Update", "target.Late"};
  EXPECT_EQ(ReviveFrom(false), GetParam().fromLateUpdate ? passedInLateUpdate : passedInUpdate)
      << "its turn in this pass had gone by";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EngineFramePassesRevival,
    ::testing::Values(Revival{"ActivatedInUpdate", BringBack::SetActive, false},
                      Revival{"ActivatedInLateUpdate", BringBack::SetActive, true},
                      Revival{"EnabledInUpdate", BringBack::SetEnabled, false},
                      Revival{"EnabledInLateUpdate", BringBack::SetEnabled, true},
                      Revival{"ReparentedInUpdate", BringBack::Reparent, false},
                      Revival{"ReparentedInLateUpdate", BringBack::Reparent, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Brings its target back from its own Start.
class StartReviver : public Reviver {
 protected:
  void Start() override {
    g_calls.push_back("revive");
    Set(true);
  }
};

class EngineStartPassRevival : public ::testing::TestWithParam<Revival> {
 protected:
  // A component that could not start for a few frames (so the start pass has let it go) is
  // brought back by the Start of a component made before it, or after it.
  std::vector<std::string> ReviveFrom(bool reviverFirst) {
    HeadlessApp app{1};
    g_calls.clear();
    auto* reviver = MakeReviver<StartReviver>(reviverFirst, GetParam());
    reviver->SetEnabled(false);
    reviver->Set(false);
    app.Step(3);
    EXPECT_TRUE(g_calls.empty()) << "neither could start";
    reviver->SetEnabled(true);
    return NextTwoFrames(app);
  }
};

TEST_P(EngineStartPassRevival, StartsInThePassUnderWayWhenItsTurnIsStillToCome) {
  using Calls = std::vector<std::string>;
  EXPECT_EQ(ReviveFrom(true), (Calls{"revive", "target.Start", "target.Update", "target.Late", "|",
                                     "target.Update", "target.Late"}));
  EXPECT_EQ(ReviveFrom(false),
            (Calls{"revive", "|", "target.Start", "target.Update", "target.Late"}))
      << "its turn in this start pass had gone by";
}

INSTANTIATE_TEST_SUITE_P(Ways, EngineStartPassRevival,
                         ::testing::Values(Revival{"Activated", BringBack::SetActive, false},
                                           Revival{"Enabled", BringBack::SetEnabled, false},
                                           Revival{"Reparented", BringBack::Reparent, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
