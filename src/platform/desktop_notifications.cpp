/*
 * Sends notifications from one worker thread, so callers never wait for the desktop's daemon. Show
 * queues a job and starts the worker on first use; Work takes jobs in order and answers from its
 * own thread. The destructor drops waiting jobs without an answer.
 */
#include "platform/desktop_notifications.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "platform/log.h"

namespace platform {
namespace {

constexpr const char* kAppName = "Sugarfall";

// On the worker thread: one notification through the session bus's daemon.
bool ShowOnDesktop(const std::string& title, const std::string& text) {
  // Initialised on first use; after a failure the next notification tries again.
  if (!notify_is_initted() && !notify_init(kAppName)) return false;
  NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), nullptr);
  GError* error = nullptr;
  const bool shown = notify_notification_show(notification, &error);
  if (error) {
    Log::Info(std::string("desktop notifications: ") + error->message +
              "; the reminder shows in the game");
    g_error_free(error);
  }
  g_object_unref(notification);
  return shown;
}

}  // namespace

DesktopNotifications& DesktopNotifications::Instance() {
  static DesktopNotifications notifications;
  return notifications;
}

bool DesktopNotifications::Allowed() {
  const char* value = std::getenv("SUGARFALL_DESKTOP_NOTIFICATIONS");
  // Only the exact value "0" turns notifications off; unset or "false" leaves them on.
  return !value || std::string(value) != "0";
}

DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Joined before notify_uninit, since the worker may still be inside a libnotify call.
  if (worker_.joinable()) worker_.join();
  if (notify_is_initted()) notify_uninit();
}

void DesktopNotifications::Show(std::string title, std::string text, Answer answer) {
  if (!Allowed()) {
    if (answer) answer(false);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  jobs_.push_back({std::move(title), std::move(text), std::move(answer)});
  // Checked under the lock, so simultaneous first calls start one thread.
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_one();
}

void DesktopNotifications::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // The lock is released by now, so Show can queue more during a slow call.
    const bool shown = ShowOnDesktop(job.title, job.text);
    if (job.answer) job.answer(shown);
  }
}

}  // namespace platform
