#pragma once
// The one way from other threads back to the main thread: an action handed over runs at once on
// the main thread, and otherwise waits in a queue drained once per frame by the live Dispatcher.
//
// The main thread is the thread that created the first registered Dispatcher; it stays the main
// thread after that dispatcher is gone. Actions queued before any dispatcher exists run at the
// first drain. The drain runs the actions it took with the queue unlocked, so an action may wait
// for a worker that is itself queueing.

#include <functional>
#include <stdexcept>

#include "platform/component.h"

namespace Orvex {

// Misuse of the dispatcher or of a future (a programmer error, thrown to the caller).
class InvalidOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Dispatcher : public platform::Component {
 public:
  // False while no dispatcher has been created.
  static bool isMainThread();
  // True once a dispatcher has named the main thread (even if it has been destroyed since).
  static bool hasMainThread();
  // Runs now on the main thread, else queues for the next frame's drain.
  static void InvokeAsync(std::function<void()> action);
  // Runs the action on the main thread and returns once it has run: directly on the main thread,
  // else queued and waited for. A worker calling it while no dispatcher is live, or whose
  // dispatcher goes away while it waits, gets InvalidOperation (the action then never runs); an
  // exception of the action itself is rethrown to the worker.
  static void Invoke(std::function<void()> action);
  static Dispatcher* instance();
  // Queued actions not yet run (tests).
  static size_t PendingCount();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Drain();
};

}  // namespace Orvex
