/*
 * Exercises the message bus that MessageManager::main() returns: observers are added under a
 * message name, a post calls them in the order they were added, and a removal finds its observer
 * by equality, so a freshly built one will do. Label objects write each call to g_calls, which
 * SetUp empties together with the log. The bus itself is not reset between tests, so each test
 * uses message names of its own and leaves no observer behind.
 */
#include "framework/core/message_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

using Orvex::Message;
using Orvex::MessageManager;
using Orvex::MessageObserver;

namespace {

std::vector<std::string> g_calls;

struct Label {
  std::string name;
  void OnUpdate(Message& message) { g_calls.push_back(name + ":" + message.ID); }
  // Builds an observer equal to the registered one, from the same object and method, so the bus
  // loses this entry while it is still working through the post that called it.
  void RemoveSelf(Message& message) {
    g_calls.push_back(name + ":removing");
    MessageManager::main().RemoveObserver(message.ID,
                                          MessageObserver::Of(this, &Label::RemoveSelf));
  }
};

class MessageBus : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    platform::Log::Clear();
  }
  MessageManager& bus = MessageManager::main();
};

TEST_F(MessageBus, PostWithoutObserversOnlyLogsThePost) {
  bus.PostNotification("Test.Nobody");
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
  bus.AddObserver("Test.Order", MessageObserver::Of(&first, &Label::OnUpdate));
  bus.PostNotification("Test.Order");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:Test.Order", "second:Test.Order",
                                               "first:Test.Order"}));
  g_calls.clear();
  // A freshly built observer removes the last equal one.
  bus.RemoveObserver("Test.Order", MessageObserver::Of(&first, &Label::OnUpdate));
  // Adding gave first, second, first. Dropping the last equal entry leaves first, second; dropping
  // the earliest would have left second, first.
  bus.PostNotification("Test.Order");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:Test.Order", "second:Test.Order"}));
  bus.RemoveObserver("Test.Order", MessageObserver::Of(&first, &Label::OnUpdate));
  bus.RemoveObserver("Test.Order", MessageObserver::Of(&second, &Label::OnUpdate));
  platform::Log::Clear();
  bus.PostNotification("Test.Order");
  EXPECT_FALSE(platform::Log::Contains("Notification posted!"));
}

TEST_F(MessageBus, AnObserverRemovingItselfDoesNotStopTheCurrentPost) {
  Label leaving{"leaving"}, staying{"staying"};
  bus.AddObserver("Test.Leave", MessageObserver::Of(&leaving, &Label::RemoveSelf));
  bus.AddObserver("Test.Leave", MessageObserver::Of(&staying, &Label::OnUpdate));
  bus.PostNotification("Test.Leave");
  // The first post reaches both labels even though the first one leaves during it. The second post
  // finds only "staying", which makes three calls in all.
  bus.PostNotification("Test.Leave");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"leaving:removing", "staying:Test.Leave",
                                               "staying:Test.Leave"}));
  bus.RemoveObserver("Test.Leave", MessageObserver::Of(&staying, &Label::OnUpdate));
}

TEST_F(MessageBus, DataIsReadByTypedKey) {
  auto data = std::make_shared<Orvex::MessageData>();
  (*data)["sku"] = std::string("coins_pack_1");
  std::string seen;
  // Only the address of key matters: it is the owner that identifies the lambda's observer, as a
  // lambda has no object and method to compare.
  int key = 0;
  bus.AddObserver("Test.Data", MessageObserver::Of(&key, [&](Message& message) {
                    const std::string* sku = message.Get<std::string>("sku");
                    seen = sku ? *sku : "";
                    EXPECT_EQ(message.Get<int>("sku"), nullptr)
                        << "a value of another type reads as absent";
                  }));
  bus.PostNotification("Test.Data", nullptr, data);
  EXPECT_EQ(seen, "coins_pack_1");
  // A null callback with the same owner still matches, so the owner alone decides equality here;
  // the count of 0 proves that the entry went.
  bus.RemoveObserver("Test.Data", MessageObserver::Of(&key, nullptr));
  EXPECT_EQ(bus.ObserverCount("Test.Data"), 0u);
}

}  // namespace
