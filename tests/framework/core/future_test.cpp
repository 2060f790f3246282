/*
 * Exercises a future through its whole life: created pending, assigned, failed or given work for
 * the pool, then calling back on the main thread. The fixture owns a headless app and a Dispatcher
 * component, and callbacks that come from other threads arrive while the test steps frames. So a
 * test that waits for a worker must keep stepping instead of blocking. The first tests stay on one
 * thread and check order, repeats and misuse messages, and the later ones bring in the pool and
 * plain threads.
 */
#include "framework/core/future.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_app.h"

using Orvex::Dispatcher;
using Orvex::Future;
using Orvex::FutureState;
using Orvex::IFuture;
using Orvex::InvalidOperation;
using platform::GameObject;

namespace {

class Futures : public ::testing::Test {
 protected:
  void SetUp() override { GameObject::Create("Managers")->AddComponent<Dispatcher>(); }
  // Runs frames until the condition holds (work on the pool takes real time).
  void StepUntil(const std::function<bool()>& condition) {
    // The frame limit makes a condition that stays false end in a failed expectation rather than a
    // hang.
    for (int frame = 0; frame < 20000 && !condition(); ++frame) {
      app.Step();
      std::this_thread::yield();
    }
  }
  // Returns a fixed text when nothing is thrown, so a missing exception shows up as a message
  // mismatch. Exceptions of another type pass through and fail the test.
  std::string MisuseMessage(const std::function<void()>& misuse) {
    try {
      misuse();
    } catch (const InvalidOperation& error) {
      return error.what();
    }
    return "no error";
  }
  platform::HeadlessApp app{1};
  // Taken while the fixture is built, on the thread that later steps the frames, so callbacks can
  // compare their own thread with it.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(Futures, AssignedOnTheMainThreadCallsBackAtOnceInOrderAndOnlyOnce) {
  auto future = Future<int>::Create();
  std::vector<std::string> calls;
  Orvex::FutureCallback<int> first = [&](IFuture<int>& done) {
    calls.push_back("first " + std::to_string(done.value()));
  };
  // The same callback object is registered twice on purpose: the expected list holds "first 7"
  // once, so the second registration must not add a call.
  future->OnSuccess(first).OnSuccess(first).OnError(
      [&](IFuture<int>&) { calls.push_back("error"); });
  future->OnComplete([&](IFuture<int>& done) {
    calls.push_back("complete " + std::to_string(static_cast<int>(done.state())));
  });
  EXPECT_EQ(future->state(), FutureState::Pending);
  future->Assign(7);
  // The 2 is the numeric value of the Success state, so reordering the FutureState values breaks
  // this text.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "complete 2"}));
  future->OnSuccess(
      [&](IFuture<int>& done) { calls.push_back("late " + std::to_string(done.value())); });
  future->OnError([&](IFuture<int>&) { calls.push_back("late error"); });
  // "late 7" is the last entry although an error callback was registered after it. The total of 3
  // is "first 7", "complete 2" and "late 7".
  EXPECT_EQ(calls.back(), "late 7");
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Futures, MisuseIsAnInvalidOperationWithItsMessage) {
  auto pending = Future<int>::Create();
  EXPECT_EQ(MisuseMessage([&] { (void)pending->value(); }),
            "value is not available unless state is Success.");
  EXPECT_EQ(MisuseMessage([&] { (void)pending->error(); }),
            "error is not available unless state is Error.");

  auto processing = Future<int>::Create();
  // Holds the work inside the pool until the misuse checks are done. Without this gate the future
  // could reach Success first, and the state and message checks below would depend on timing.
  std::atomic<bool> release = false;
  processing->Process([&] {
    while (!release.load()) std::this_thread::yield();
    return 1;
  });
  EXPECT_EQ(processing->state(), FutureState::Processing);
  EXPECT_EQ(MisuseMessage([&] { processing->Assign(2); }),
            "Cannot assign a value to a future that isn't in the Pending state.");
  // A null exception still gives the state message, so the state is what decides the answer here.
  EXPECT_EQ(MisuseMessage([&] { processing->Fail(nullptr); }),
            "Cannot fail future that isn't in the Pending state.");
  EXPECT_EQ(MisuseMessage([&] { processing->Process([] { return 3; }); }),
            "Cannot process a future that isn't in the Pending state.");
  // The work reads this local by reference, so it has to be released and waited for before the
  // test returns.
  release = true;
  StepUntil([&] { return processing->state() == FutureState::Success; });
  EXPECT_EQ(processing->value(), 1);
  EXPECT_EQ(MisuseMessage([&] { (void)processing->error(); }),
            "error is not available unless state is Error.");
}

TEST_F(Futures, ProcessedOnThePoolCallsBackOnTheMainThread) {
  struct Case {
    const char* name;
    std::function<std::string()> work;
    FutureState end;
    std::string seen;
  };
  std::vector<Case> cases = {
      {"value", [] { return std::string("42 coins"); }, FutureState::Success, "value 42 coins"},
      {"thrown", []() -> std::string { throw std::runtime_error("offline"); }, FutureState::Error,
       "error offline"},
  };
  for (auto& c : cases) {
    auto future = Future<std::string>::Create();
    std::string seen;
    bool onMain = false;
    std::thread::id workThread;
    // Sets onMain before seen. The wait below ends on a non-empty seen, so both are filled in by
    // then.
    future->OnComplete([&](IFuture<std::string>& done) {
      onMain = std::this_thread::get_id() == mainThread;
      seen = done.state() == FutureState::Success ? "value " + done.value()
                                                  : "error " + Orvex::ErrorMessage(done.error());
    });
    // The work function is copied into the closure, while workThread is captured by reference and
    // stays valid because the loop body waits for the callback.
    future->Process([&, work = c.work] {
      workThread = std::this_thread::get_id();
      return work();
    });
    StepUntil([&] { return !seen.empty(); });
    EXPECT_EQ(future->state(), c.end) << c.name;
    EXPECT_EQ(seen, c.seen) << c.name;
    EXPECT_TRUE(onMain) << c.name;
    EXPECT_NE(workThread, mainThread) << c.name;
  }
}

// Workers complete futures while others register callbacks on them: every callback runs once,
// on the main thread, whichever side wins the race.
TEST_F(Futures, CompletedByWorkersWhileCallbacksAreAdded) {
  constexpr int kFutures = 300;
  std::vector<std::shared_ptr<Future<int>>> futures;
  for (int i = 0; i < kFutures; ++i) futures.push_back(Future<int>::Create());
  std::vector<int> calls(kFutures, 0);  // main thread only
  int offMain = 0;
  std::thread completer([&] {
    for (int i = 0; i < kFutures; ++i) {
      // Every third future fails, starting with 0, so of the 300 futures 100 end in Error and 200
      // in Success. OnComplete has to fire for both.
      if (i % 3 == 0)
        futures[i]->Fail(std::make_exception_ptr(std::runtime_error("no")));
      else
        futures[i]->Assign(i);
    }
  });
  std::thread registrar([&] {
    for (int i = 0; i < kFutures; ++i) {
      // The index is captured by value because the callback may run long after the loop has moved
      // on.
      futures[i]->OnComplete([&, i](IFuture<int>&) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        ++calls[i];
      });
    }
  });
  std::atomic<bool> joined = false;
  // Joins on a separate thread so that the main thread can go on stepping frames while the two
  // workers run.
  std::thread joiner([&] {
    completer.join();
    registrar.join();
    joined = true;
  });
  while (!joined.load()) app.Step();
  // One more frame delivers callbacks queued after the last step of the loop but before the flag
  // was seen.
  app.Step();
  joiner.join();
  EXPECT_EQ(offMain, 0);
  for (int i = 0; i < kFutures; ++i) ASSERT_EQ(calls[i], 1) << "future " << i;
}

TEST_F(Futures, ACallbackOnAFinishedFutureFromAWorkerRunsNextFrame) {
  auto future = Future<int>::Create();
  future->Assign(5);
  int seen = 0;
  // Joining at once means the registration has finished before the check, so the 0 below shows
  // that the callback was put off to a frame, not that the worker was slow.
  std::thread([&] { future->OnSuccess([&](IFuture<int>& done) { seen = done.value(); }); }).join();
  EXPECT_EQ(seen, 0);
  app.Step();
  EXPECT_EQ(seen, 5);
}

}  // namespace
