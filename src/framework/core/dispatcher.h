#pragma once
// The one way from other threads back to the main thread: an action handed over runs at once on
// the main thread, and otherwise waits in a queue drained once per frame by the live Dispatcher.

#include <functional>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>

#include "platform/component.h"

namespace Orvex {

class Dispatcher : public platform::Component {
 public:
  static bool isMainThread();
  // Runs now on the main thread, else queues for the next frame's drain.
  static void InvokeAsync(std::function<void()> action);
  // Like InvokeAsync, then blocks a worker thread until the action has run.
  static void Invoke(std::function<void()> action);
  static Dispatcher* instance();
  // Queued actions not yet run (tests).
  static size_t PendingCount();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Orvex
