#pragma once
// The Linux desktop's own notifications (libnotify over D-Bus), for reminders that fall due while
// the game runs. A D-Bus call may block, so each notification is shown by the notifier's worker
// thread, and the answer (whether the desktop showed it) comes on that thread: false when no
// notification daemon answers on the session bus. $SUGARFALL_DESKTOP_NOTIFICATIONS=0 keeps them
// off (the answer is then false at once, on the caller's thread).
//
//   DesktopNotifications::Instance().Show(title, text, [](bool shown) { /* worker thread */ });

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class DesktopNotifications {
 public:
  using Answer = std::function<void(bool shown)>;

  static DesktopNotifications& Instance();
  // Whether $SUGARFALL_DESKTOP_NOTIFICATIONS allows them (anything but "0").
  static bool Allowed();

  DesktopNotifications() = default;
  // Waits for the notification being shown; the queued ones are dropped unanswered.
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void Show(std::string title, std::string text, Answer answer);

 private:
  struct Job {
    std::string title, text;
    Answer answer;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;  // started by the first Show
};

}  // namespace platform
