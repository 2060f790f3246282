/*
 * Checks how the message bus delivers a named post to its observers, and which log lines it writes
 * on the way. Observers are compared by target and method, so a test removes one by building an
 * equal observer instead of keeping a handle. The bus is shared by the whole process while the
 * observed objects are locals, so each test must unregister what it added before returning. Posts
 * made on the main thread deliver within the call, and a post from a worker waits for the
 * Dispatcher's next frame.
 */
#include "framework/core/message_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/dispatcher.h"
#include "framework/core/message_names.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"

using Orvex::Message;
using Orvex::MessageManager;
using Orvex::MessageObserver;

namespace {

// Collects the calls of all labels in one list, so that the order between different observers can
// be compared.
std::vector<std::string> g_calls;

struct Label {
  std::string name;
  void OnUpdate(Message& message) { g_calls.push_back(name + ":" + message.ID); }
  // Changes the observer list while a post is still going through it, which is the case the
  // self-removal test needs.
  void RemoveSelf(Message& message) {
    g_calls.push_back(name + ":removing");
    MessageManager::main().RemoveObserver(message.ID,
                                          MessageObserver::Of(this, &Label::RemoveSelf));
  }
};

class MessageBus : public ::testing::Test {
 protected:
  // Both the call list and the log outlive a test, so stale entries could satisfy or break its
  // checks.
  void SetUp() override {
    g_calls.clear();
    platform::Log::Clear();
  }
  MessageManager& bus = MessageManager::main();
};

TEST_F(MessageBus, PostWithoutObserversOnlyLogsThePost) {
  bus.PostNotification("Test.Nobody");
  // The first line is written for any named post, the second only when there was somebody to
  // deliver to.
  EXPECT_TRUE(platform::Log::Contains("MessageManager:Posting Notification [Test.Nobody]"));
  EXPECT_FALSE(platform::Log::Contains("MessageManager:Notification posted!"));
  platform::Log::Clear();
  bus.PostNotification("");
  EXPECT_TRUE(platform::Log::Lines().empty()) << "an empty name is not even logged";
}

TEST_F(MessageBus, ObserversAreCalledInOrderAndRemovedByEquality) {
  Label first{"first"}, second{"second"};
  bus.AddObserver("Test.Order", MessageObserver::Of(&first, &Label::OnUpdate));
  bus.AddObserver("Test.Order", MessageObserver::Of(&second, &Label::OnUpdate));
  // A repeated registration is kept as a separate entry, so first is called twice, once on each
  // side of second.
  bus.AddObserver("Test.Order", MessageObserver::Of(&first, &Label::OnUpdate));
  bus.PostNotification("Test.Order");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:Test.Order", "second:Test.Order",
                                               "first:Test.Order"}));
  g_calls.clear();
  // A freshly built observer removes the last equal one.
  bus.RemoveObserver("Test.Order", MessageObserver::Of(&first, &Label::OnUpdate));
  bus.PostNotification("Test.Order");
  // Shows that the later of the two equal entries went. Had the earlier one been removed, the
  // order would be second, then first.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:Test.Order", "second:Test.Order"}));
  bus.RemoveObserver("Test.Order", MessageObserver::Of(&first, &Label::OnUpdate));
  bus.RemoveObserver("Test.Order", MessageObserver::Of(&second, &Label::OnUpdate));
  // The earlier posts were delivered and logged it, so the log is cleared before checking that
  // this one is not.
  platform::Log::Clear();
  bus.PostNotification("Test.Order");
  EXPECT_FALSE(platform::Log::Contains("Notification posted!"));
}

TEST_F(MessageBus, AnObserverRemovingItselfDoesNotStopTheCurrentPost) {
  Label leaving{"leaving"}, staying{"staying"};
  bus.AddObserver("Test.Leave", MessageObserver::Of(&leaving, &Label::RemoveSelf));
  bus.AddObserver("Test.Leave", MessageObserver::Of(&staying, &Label::OnUpdate));
  // In the first post leaving takes itself out and staying is still called. The second post
  // reaches staying alone, which makes three entries in all.
  bus.PostNotification("Test.Leave");
  bus.PostNotification("Test.Leave");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"leaving:removing", "staying:Test.Leave",
                                               "staying:Test.Leave"}));
  bus.RemoveObserver("Test.Leave", MessageObserver::Of(&staying, &Label::OnUpdate));
}

TEST_F(MessageBus, DataIsReadByTypedKey) {
  auto data = std::make_shared<Orvex::MessageData>();
  (*data)["sku"] = std::string("coins_pack_1");
  std::string seen;
  int key = 0;
  // A lambda has no object to be recognised by, so the address of key stands in as the observer's
  // target. The same address removes it later.
  bus.AddObserver("Test.Data", MessageObserver::Of(&key, [&](Message& message) {
                    const std::string* sku = message.Get<std::string>("sku");
                    seen = sku ? *sku : "";
                    // Asking for the wrong type gives a null pointer, the same answer as for a key
                    // that does not exist, so readers have to check the result.
                    EXPECT_EQ(message.Get<int>("sku"), nullptr)
                        << "a value of another type reads as absent";
                  }));
  bus.PostNotification("Test.Data", nullptr, data);
  EXPECT_EQ(seen, "coins_pack_1");
  // Passing no callback is enough here, because the target alone identifies this observer. The
  // count of 0 confirms the removal.
  bus.RemoveObserver("Test.Data", MessageObserver::Of(&key, nullptr));
  EXPECT_EQ(bus.ObserverCount("Test.Data"), 0u);
}

struct Thrower {
  void OnUpdate(Message&) { throw std::runtime_error("label gone"); }
};

// The bus's edge cases: what a post calls, and which of its two log lines it writes.
TEST_F(MessageBus, EdgeCases) {
  Label shop{"shop"}, adverts{"adverts"}, coins{"coins"};
  Thrower broken;
  struct Case {
    const char* name;
    std::function<void()> setUp;  // registers observers on "Test.Edge"
    std::string post;
    std::vector<std::string> calls;
    // Whether the post is announced in the log, and below it whether the delivery is logged. A
    // named post without observers gives true and false.
    bool postedLine;
    bool deliveredLine;
  };
  auto add = [&](Label& label) {
    bus.AddObserver("Test.Edge", MessageObserver::Of(&label, &Label::OnUpdate));
  };
  auto remove = [&](Label& label) {
    bus.RemoveObserver("Test.Edge", MessageObserver::Of(&label, &Label::OnUpdate));
  };
  // The set-up functions hold references to the labels and helpers above and run later in the
  // loop, so those have to outlive this list.
  const std::vector<Case> cases = {
      {"nobody listens", [] {}, Orvex::MessageNames::kUpdateUI, {}, true, false},
      {"empty name", [] {}, "", {}, false, false},
      {"only observer removed",
       [&] {
         // Adding and removing must leave the name as if nobody had ever listened, with no
         // delivery line.
         add(coins);
         remove(coins);
       },
       "Test.Edge",
       {},
       true,
       false},
      {"added twice, called twice",
       [&] {
         add(coins);
         add(coins);
       },
       "Test.Edge",
       {"coins:Test.Edge", "coins:Test.Edge"},
       true,
       true},
      {"added twice, removed once",
       [&] {
         add(coins);
         add(coins);
         remove(coins);
       },
       "Test.Edge",
       {"coins:Test.Edge"},
       true,
       true},
      {"enabled order",
       [&] {
         add(adverts);
         add(shop);
       },
       "Test.Edge",
       {"adverts:Test.Edge", "shop:Test.Edge"},
       true,
       true},
      {"names are case-sensitive", [&] { add(shop); }, "test.edge", {}, true, false},
      {"a throwing observer does not stop the others",
       [&] {
         // The throwing observer sits between two working ones, so coins being called proves that
         // delivery went on past the exception.
         add(shop);
         bus.AddObserver("Test.Edge", MessageObserver::Of(&broken, &Thrower::OnUpdate));
         add(coins);
       },
       "Test.Edge",
       {"shop:Test.Edge", "coins:Test.Edge"},
       true,
       true},
  };
  for (const auto& c : cases) {
    g_calls.clear();
    c.setUp();
    // Cleared after the set-up, so the two log checks see only what this post wrote.
    platform::Log::Clear();
    bus.PostNotification(c.post);
    EXPECT_EQ(g_calls, c.calls) << c.name;
    // For the empty name the text looked for ends in empty brackets, and it must be absent.
    EXPECT_EQ(platform::Log::Contains("MessageManager:Posting Notification [" + c.post + "]"),
              c.postedLine)
        << c.name;
    EXPECT_EQ(platform::Log::Contains("MessageManager:Notification posted!"), c.deliveredLine)
        << c.name;
    // The cases share one name on the bus, so each has to leave it empty. A case adds an observer
    // at most twice, so three rounds are enough, and removing one that is not there has to be
    // harmless.
    for (int i = 0; i < 3; ++i) {
      remove(shop);
      remove(adverts);
      remove(coins);
      bus.RemoveObserver("Test.Edge", MessageObserver::Of(&broken, &Thrower::OnUpdate));
    }
    // Stops the whole test, because a leftover observer would distort the cases that follow.
    ASSERT_EQ(bus.ObserverCount("Test.Edge"), 0u) << c.name;
  }
}

TEST_F(MessageBus, AThrowingObserverIsLoggedWithTheMessageName) {
  Thrower broken;
  bus.AddObserver("Test.Throw", MessageObserver::Of(&broken, &Thrower::OnUpdate));
  bus.PostNotification("Test.Throw");
  // The log entry joins the message name with the exception's own text, so a failing observer can
  // be traced to its post.
  EXPECT_TRUE(platform::Log::Contains("an observer of [Test.Throw] failed: label gone"));
  bus.RemoveObserver("Test.Throw", MessageObserver::Of(&broken, &Thrower::OnUpdate));
}

TEST_F(MessageBus, APostFromAWorkerIsDeliveredOnTheMainThreadAtTheNextDrain) {
  platform::HeadlessApp app(1);
  // The worker's post reaches the main thread through this component, which drains while the app
  // steps.
  platform::GameObject::Create("Managers")->AddComponent<Orvex::Dispatcher>();
  Label coins{"coins"};
  std::thread::id deliveredOn;
  int key = 0;
  bus.AddObserver("Test.Worker", MessageObserver::Of(&coins, &Label::OnUpdate));
  bus.AddObserver("Test.Worker", MessageObserver::Of(&key, [&](Message&) {
                    deliveredOn = std::this_thread::get_id();
                  }));
  // The post has finished by the time join returns, so the empty list below means that delivery
  // was deferred, not that the thread was still running.
  std::thread([&] { bus.PostNotification("Test.Worker"); }).join();
  EXPECT_TRUE(g_calls.empty());
  app.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"coins:Test.Worker"}));
  // The test body runs on the main thread, so its own id is the expected one.
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  bus.RemoveObserver("Test.Worker", MessageObserver::Of(&coins, &Label::OnUpdate));
  bus.RemoveObserver("Test.Worker", MessageObserver::Of(&key, nullptr));
}

}  // namespace
