/*
 * Checks how actions are handed to the main thread. InvokeAsync from a worker queues the action,
 * even before a dispatcher exists, while on the main thread it runs at once. Invoke from a worker
 * waits until a stepped frame has drained the queue.
 */
#include "framework/core/dispatcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/headless/headless_app.h"

using Orvex::Dispatcher;
using platform::GameObject;

namespace {

TEST(Dispatcher, WorkerActionsRunOnTheMainThreadNextFrameInOrder) {
  platform::HeadlessApp app(1);
  std::vector<int> order;
  // Joining before the check means an empty list shows that the action was queued, not that the
  // worker was slow.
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
  // Action 1 ran directly, ahead of the waiting 0; the queue then drained in the order it was
  // filled.
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));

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
  app.Step();
  // The join must follow the step: the worker is blocked until the frame drains, so joining first
  // would hang.
  worker.join();
  EXPECT_TRUE(ran);
}

}  // namespace
