// The one answer thread of the desktop's outside services: tasks by due time, an owner's tasks
// dropped when it cancels (and a running one waited for), and the advert networks and the test
// store that answer on it never answering after they are gone.

#include "platform/delayed_task_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop_ad_network.h"
#include "platform/headless/headless_app.h"
#include "platform/test_store.h"

namespace platform {
namespace {

// What workers report, waited for by condition (with a bound far above any answer's delay).
class Record {
 public:
  void Add(std::string what) {
    {
      std::lock_guard guard(lock_);
      entries_.push_back(std::move(what));
      threads_.push_back(std::this_thread::get_id());
    }
    changed_.notify_all();
  }
  bool WaitForSize(size_t size) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, std::chrono::seconds(30),
                             [&] { return entries_.size() >= size; });
  }
  std::vector<std::string> entries() const {
    std::lock_guard guard(lock_);
    return entries_;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard guard(lock_);
    return threads_;
  }

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> entries_;
  std::vector<std::thread::id> threads_;
};

// Posts a task due after everything already posted with a shorter delay, and waits for it: once
// it ran, every earlier task that was going to run has run.
void WaitForWorkerPast(DelayedTaskThread& worker, double delaySeconds) {
  std::promise<void> ran;
  auto done = ran.get_future();
  ASSERT_TRUE(worker.Post(worker.NewOwner(), delaySeconds, [&ran] { ran.set_value(); }));
  ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(DelayedTaskThread, RunsTasksByDueTimeOnOneThread) {
  DelayedTaskThread worker;
  Record record;
  const auto owner = worker.NewOwner();
  for (auto [name, delay] :
       {std::pair{"late", 0.06}, {"soon", 0.02}, {"later", 0.06}, {"now", 0.0}}) {
    worker.Post(owner, delay, [&record, name = std::string(name)] { record.Add(name); });
  }
  ASSERT_TRUE(record.WaitForSize(4));
  EXPECT_EQ(record.entries(), (std::vector<std::string>{"now", "soon", "late", "later"}));
  const auto threads = record.threads();
  EXPECT_NE(threads[0], std::this_thread::get_id());
  for (const auto& thread : threads) EXPECT_EQ(thread, threads[0]);
}

TEST(DelayedTaskThread, CancelDropsOnlyThatOwnersWaitingTasks) {
  DelayedTaskThread worker;
  Record record;
  const auto gone = worker.NewOwner();
  const auto kept = worker.NewOwner();
  worker.Post(gone, 0.02, [&] { record.Add("gone"); });
  worker.Post(kept, 0.02, [&] { record.Add("kept"); });
  worker.Post(gone, 0.04, [&] { record.Add("gone again"); });
  worker.Cancel(gone);
  EXPECT_EQ(worker.PendingCount(), 1u);
  WaitForWorkerPast(worker, 0.1);
  EXPECT_EQ(record.entries(), std::vector<std::string>{"kept"});
  // A cancel is no stop: the owner may post again.
  worker.Post(gone, 0, [&] { record.Add("after"); });
  ASSERT_TRUE(record.WaitForSize(2));
}

// Cancel from the owner's destructor must not return while the owner's task still runs.
TEST(DelayedTaskThread, CancelReturnsOnlyAfterTheRunningTaskFinished) {
  DelayedTaskThread worker;
  const auto owner = worker.NewOwner();
  std::promise<void> started, release;
  std::atomic<bool> finished{false};
  auto releaseSignal = release.get_future();
  worker.Post(owner, 0, [&] {
    started.set_value();
    releaseSignal.wait();
    finished = true;
  });
  ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  std::atomic<bool> finishedWhenCancelReturned{false};
  std::thread canceller([&] {
    worker.Cancel(owner);
    finishedWhenCancelReturned = finished.load();
  });
  release.set_value();
  canceller.join();
  EXPECT_TRUE(finishedWhenCancelReturned);
}

TEST(DelayedTaskThread, StopDropsWaitingTasksJoinsAndRefusesLaterPosts) {
  DelayedTaskThread worker;
  std::atomic<bool> ran{false};
  ASSERT_TRUE(worker.Post(worker.NewOwner(), 3600, [&] { ran = true; }));
  worker.Stop();  // returns at once: the hour-long wait is dropped, the thread joined
  EXPECT_FALSE(ran);
  EXPECT_EQ(worker.PendingCount(), 0u);
  EXPECT_FALSE(worker.Post(worker.NewOwner(), 0, [&] { ran = true; }));
  worker.Cancel(1);  // harmless once stopped
}

class RecordingStoreListener : public StoreListener {
 public:
  explicit RecordingStoreListener(Record& record) : record_(record) {}
  void OnInitialized(std::vector<StoreProduct>) override { record_.Add("initialized"); }
  void OnInitializeFailed(std::string) override { record_.Add("initialize failed"); }
  PurchaseProcessingResult ProcessPurchase(StorePurchase) override {
    record_.Add("purchase");
    return PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(StoreProduct, PurchaseFailureReason) override { record_.Add("failed"); }

 private:
  Record& record_;
};

// A store or network destroyed while its answer waits never gives it (under the address
// sanitizer a late answer would also touch the freed object); one that lives answers on the
// process's shared thread, the same thread for successive objects.
TEST(DesktopServiceAnswers, NoAnswerAfterTheObjectIsDestroyedAndOneThreadForAll) {
  HeadlessApp app{1};
  constexpr double kDelay = 0.02;
  std::vector<std::thread::id> answeredOn;
  for (bool destroyWhilePending : {true, false, true, false}) {
    const std::string what = destroyWhilePending ? "destroyed while pending" : "kept";
    {
      Record record;
      auto store = std::make_shared<TestStore>();
      store->SetAnswerDelay(kDelay);
      store->Initialize({}, std::make_shared<RecordingStoreListener>(record));
      if (destroyWhilePending) store.reset();
      WaitForWorkerPast(DelayedTaskThread::Shared(), 10 * kDelay);
      EXPECT_EQ(record.entries(), destroyWhilePending ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"initialized"})
          << "test store, " << what;
      if (!record.threads().empty()) answeredOn.push_back(record.threads()[0]);
    }
    {
      Record record;
      DesktopAdNetwork::Options options;
      options.loadDelaySeconds = kDelay;
      auto network = std::make_unique<DesktopAdNetwork>(options);
      network->SetListener([&record](const AdEvent& event) {
        record.Add(event.kind == AdEventKind::Loaded ? "loaded" : "other");
      });
      network->Load(AdFormat::Interstitial, {});
      if (destroyWhilePending) network.reset();
      WaitForWorkerPast(DelayedTaskThread::Shared(), 10 * kDelay);
      EXPECT_EQ(record.entries(), destroyWhilePending ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"loaded"})
          << "advert network, " << what;
      if (network) {
        EXPECT_TRUE(network->IsLoaded(AdFormat::Interstitial));
      }
      if (!record.threads().empty()) answeredOn.push_back(record.threads()[0]);
    }
  }
  ASSERT_EQ(answeredOn.size(), 4u);
  for (const auto& thread : answeredOn) {
    EXPECT_EQ(thread, answeredOn[0]);
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace platform
