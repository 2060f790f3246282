/*
 * Tests how work from other threads reaches the main thread. Workers queue actions or wait for
 * them, and the dispatcher component drains the queue as the app steps its frames. The queue is
 * shared by the whole process and can hold actions before a dispatcher exists, so the order of
 * creating, stepping and joining matters in each test. The last test sends message bus posts the
 * same way under load.
 */
#include "framework/core/dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "framework/core/message_manager.h"

#include "platform/headless/headless_app.h"

using Orvex::Dispatcher;
using platform::GameObject;

namespace {

TEST(Dispatcher, WorkerActionsRunOnTheMainThreadNextFrameInOrder) {
  platform::HeadlessApp app(1);
  std::vector<int> order;
  // Joined at once, so action 0 is in the queue before anything else happens.
  std::thread([&] { Dispatcher::InvokeAsync([&] { order.push_back(0); }); }).join();
  EXPECT_TRUE(order.empty()) << "no dispatcher yet: queued";
  auto* dispatcher = GameObject::Create("Managers")->AddComponent<Dispatcher>();
  EXPECT_TRUE(Dispatcher::isMainThread());
  Dispatcher::InvokeAsync([&] { order.push_back(1); });
  EXPECT_EQ(order, (std::vector<int>{1})) << "on the main thread it runs at once";
  std::thread([&] {
    Dispatcher::InvokeAsync([&] { order.push_back(2); });
    Dispatcher::InvokeAsync([&] { order.push_back(3); });
  }).join();
  EXPECT_EQ(order.size(), 1u);
  app.Step(2);
  // Action 1 ran inline on the main thread and so overtook 0, which was queued earlier. The queued
  // ones kept their order.
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));

  // A second dispatcher doesn't take over while the first lives, nor is it promoted when the first
  // is destroyed.
  auto* second = GameObject::Create("More")->AddComponent<Dispatcher>();
  app.Step();
  EXPECT_EQ(Dispatcher::instance(), dispatcher);
  (void)second;
  GameObject::Destroy(dispatcher->gameObject());
  app.Step();
  EXPECT_EQ(Dispatcher::instance(), nullptr);
}

TEST(Dispatcher, InvokeFromAWorkerBlocksUntilTheFrameDrains) {
  platform::HeadlessApp app(1);
  GameObject::Create("Managers")->AddComponent<Dispatcher>();
  bool ran = false;
  std::thread worker([&] { Dispatcher::Invoke([&] { ran = true; }); });
  while (Dispatcher::PendingCount() == 0) std::this_thread::yield();
  EXPECT_FALSE(ran);
  // The step must come before the join, because the worker is blocked until a frame runs its
  // action.
  app.Step();
  worker.join();
  EXPECT_TRUE(ran);
}

TEST(Dispatcher, InvokeFailsAtOnceWithoutADispatcherAndRethrowsTheActionsError) {
  platform::HeadlessApp app(1);
  bool ran = false;
  std::string failure;
  // Unlike the queued call, the waiting one can't be left for a later dispatcher, as its caller
  // would hang. It throws and queues nothing.
  std::thread([&] {
    try {
      Dispatcher::Invoke([&] { ran = true; });
    } catch (const Orvex::InvalidOperation& error) {
      failure = error.what();
    }
  }).join();
  EXPECT_FALSE(ran);
  EXPECT_NE(failure.find("no dispatcher"), std::string::npos) << failure;
  EXPECT_EQ(Dispatcher::PendingCount(), 0u) << "nothing is left to run later";

  auto* dispatcher = GameObject::Create("Managers")->AddComponent<Dispatcher>();
  failure.clear();
  std::thread worker([&] {
    try {
      Dispatcher::Invoke([] { throw std::runtime_error("store closed"); });
    } catch (const std::runtime_error& error) {
      failure = error.what();
    }
  });
  while (Dispatcher::PendingCount() == 0) std::this_thread::yield();
  // The error goes to the worker that waits for the action, so this step itself doesn't throw.
  app.Step();
  worker.join();
  EXPECT_EQ(failure, "store closed");

  // A worker waiting when the dispatcher goes away is let go and its action never runs.
  failure.clear();
  std::thread stranded([&] {
    try {
      Dispatcher::Invoke([&] { ran = true; });
    } catch (const Orvex::InvalidOperation& error) {
      failure = error.what();
    }
  });
  while (Dispatcher::PendingCount() == 0) std::this_thread::yield();
  dispatcher->SetEnabled(false);  // no drain in the frame that destroys it
  GameObject::Destroy(dispatcher->gameObject());
  app.Step();
  stranded.join();
  EXPECT_NE(failure.find("went away"), std::string::npos) << failure;
  // A new dispatcher would run whatever was left in the queue, so this shows that the abandoned
  // action was taken out. It matters because the action refers to a local of this test.
  GameObject::Create("Managers")->AddComponent<Dispatcher>();
  app.Step();
  EXPECT_FALSE(ran);
}

TEST(Dispatcher, AnActionMayWaitForAWorkerThatQueuesMeanwhile) {
  platform::HeadlessApp app(1);
  GameObject::Create("Managers")->AddComponent<Dispatcher>();
  std::vector<int> order;
  std::thread helper;
  std::thread([&] {
    Dispatcher::InvokeAsync([&] {
      order.push_back(1);
      // The queue is not locked while this runs, so the helper's post gets through.
      helper = std::thread([&] { Dispatcher::InvokeAsync([&] { order.push_back(3); }); });
      // This join would never return if the drain held the queue's lock while running an action.
      helper.join();
      order.push_back(2);
    });
  }).join();
  app.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2})) << "queued during the drain: the next frame";
  app.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Dispatcher, AFailingActionLeavesTheRestQueuedInOrder) {
  platform::HeadlessApp app(1);
  GameObject::Create("Managers")->AddComponent<Dispatcher>();
  std::vector<int> order;
  std::thread([&] {
    Dispatcher::InvokeAsync([&] { order.push_back(1); });
    Dispatcher::InvokeAsync([] { throw std::runtime_error("bad action"); });
    Dispatcher::InvokeAsync([&] { order.push_back(2); });
  }).join();
  // Nobody waits for a queued action, so its error comes out of the frame that ran it.
  EXPECT_THROW(app.Step(), std::runtime_error);
  EXPECT_EQ(order, (std::vector<int>{1}));
  // The failed action is already gone and only the one after it remains, so the next step doesn't
  // throw again.
  EXPECT_EQ(Dispatcher::PendingCount(), 1u);
  app.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// Workers post on the bus and invoke while the main thread drains frame after frame: every post
// arrives on the main thread, each worker's posts in the order it made them.
TEST(Dispatcher, WorkersPostingWhileTheMainThreadDrains) {
  platform::HeadlessApp app(1);
  GameObject::Create("Managers")->AddComponent<Dispatcher>();
  constexpr int kWorkers = 6, kPosts = 400;
  const auto mainThread = std::this_thread::get_id();
  std::map<int, std::vector<int>> received;  // main thread only
  int offThread = 0;
  // Only its address is used, as the observer's identity. The removal at the end passes the same
  // address with no callback.
  int key = 0;
  auto& bus = Orvex::MessageManager::main();
  bus.AddObserver("Test.Stress", Orvex::MessageObserver::Of(&key, [&](Orvex::Message& message) {
                    // Plain variables are enough here as long as delivery stays on the main
                    // thread, which is what this count checks.
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                    received[*message.Get<int>("worker")].push_back(*message.Get<int>("n"));
                  }));
  std::atomic<int> invoked = 0;
  std::atomic<int> finished = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int n = 0; n < kPosts; ++n) {
        // Delivery happens later on another thread, so each post gets its own data instead of
        // changing one still in the queue.
        auto data = std::make_shared<Orvex::MessageData>();
        (*data)["worker"] = w;
        (*data)["n"] = n;
        bus.PostNotification("Test.Stress", nullptr, data);
        // Runs for n = 0, 50 and so on to 350, eight times per worker and 48 in all. Each call
        // holds its worker until a frame drains, which mixes posting with draining.
        if (n % 50 == 0) Dispatcher::Invoke([&] { ++invoked; });
      }
      ++finished;
    });
  }
  while (finished.load() < kWorkers) app.Step();
  // The last posts may have been queued after the final drain of the loop, so one more frame
  // delivers them.
  app.Step();
  for (auto& worker : workers) worker.join();
  bus.RemoveObserver("Test.Stress", Orvex::MessageObserver::Of(&key, nullptr));

  EXPECT_EQ(offThread, 0);
  EXPECT_EQ(invoked.load(), kWorkers * (kPosts / 50));
  ASSERT_EQ(received.size(), static_cast<size_t>(kWorkers));
  for (const auto& [worker, numbers] : received) {
    ASSERT_EQ(numbers.size(), static_cast<size_t>(kPosts)) << "worker " << worker;
    // Number n at index n, with the size checked above, means no post was lost, repeated or moved.
    for (int n = 0; n < kPosts; ++n) ASSERT_EQ(numbers[n], n) << "worker " << worker;
  }
}

}  // namespace
