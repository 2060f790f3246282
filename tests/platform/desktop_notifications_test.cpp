// The desktop's notifications on a private session bus: answered "not shown" while no
// notification daemon is there, shown by a stand-in daemon once it owns the name, and kept off by
// $SUGARFALL_DESKTOP_NOTIFICATIONS=0.

#include "platform/desktop_notifications.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using platform::DesktopNotifications;

namespace {

// A session bus of the test's own (dbus-daemon), stopped again at the end.
class PrivateBus {
 public:
  PrivateBus() {
    // With --fork the bus runs on in the background after this command ends, so closing the pipe
    // doesn't stop it and the printed pid is the only handle for that. Both values go to
    // descriptor 1, the pipe: address on the first line, pid on the second.
    FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    // On this path, or when the command prints nothing, the fields keep their defaults and ok()
    // answers false.
    if (!out) return;
    char line[512];
    if (std::fgets(line, sizeof line, out)) address_ = Trim(line);
    if (std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    ::pclose(out);
  }
  ~PrivateBus() {
    // The check also matters for kill itself: a pid of 0 would signal the test's own process
    // group.
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  bool ok() const { return !address_.empty() && pid_ > 0; }
  const std::string& address() const { return address_; }

 private:
  // fgets keeps the line's end, which must not become part of the address.
  static std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  std::string address_;
  int pid_ = 0;
};

// GDBus checks incoming calls against this description before Call sees them, so the eight "in"
// arguments of Notify must stay in step with the format string Call unpacks them with.
constexpr const char* kInterface = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// A notification daemon: owns org.freedesktop.Notifications on the bus and records each
// notification's summary and body. Runs its own main loop on its own thread.
class StandInDaemon {
 public:
  // Blocks until Run has reported through the promise, so ready_ is final once the constructor
  // returns.
  explicit StandInDaemon(std::string address) : address_(std::move(address)) {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    std::promise<bool> started;
    auto ready = started.get_future();
    thread_ = std::thread([this, &started] { Run(started); });
    ready_ = ready.get();
  }
  ~StandInDaemon() {
    // The join comes before the unrefs because Run uses the loop and the context until its last
    // line.
    g_main_loop_quit(loop_);
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  bool ready() const { return ready_; }
  // Returns a copy made under the lock, since Call appends on the daemon's thread.
  std::vector<std::pair<std::string, std::string>> shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }

 private:
  void Run(std::promise<bool>& started) {
    // Must come before the object is registered: GDBus delivers method calls to the context that
    // was the thread's default at registration, and loop_ runs only this one.
    g_main_context_push_thread_default(context_);
    GError* error = nullptr;
    // A connection of its own to the given address, not GIO's shared session connection. The
    // message bus flag makes GDBus say hello to the bus, which it needs before it may ask for a
    // name.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    guint registration = 0;
    bool owned = false;
    if (connection && node) {
      static const GDBusInterfaceVTable vtable{&StandInDaemon::Call, nullptr, nullptr, {}};
      // Registered before the name is requested, so a client that sees the name owned finds the
      // object already there. The id is 0 when registration fails.
      registration =
          g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                            node->interfaces[0], &vtable, this, nullptr, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 0u),
          G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      if (reply) {
        guint32 answer = 0;
        g_variant_get(reply, "(u)", &answer);
        owned = answer == 1;  // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
        g_variant_unref(reply);
      }
    }
    if (error) g_error_free(error);
    // Reached on failure as well, or the constructor would wait forever. Calls that arrive between
    // this line and the loop's start wait in context_ until the loop dispatches them.
    started.set_value(registration != 0 && owned);
    // Without the object or the name there is nothing to serve: Run goes straight to its cleanup
    // and the thread ends.
    if (registration != 0 && owned) g_main_loop_run(loop_);
    if (registration != 0) g_dbus_connection_unregister_object(connection, registration);
    if (node) g_dbus_node_info_unref(node);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_main_context_pop_thread_default(context_);
  }

  // Runs on the daemon's thread, called by the loop in Run. Each branch has to answer the
  // invocation, or the caller would wait until its call times out.
  static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* daemon = static_cast<StandInDaemon*>(self);
    if (g_strcmp0(method, "Notify") == 0) {
      const gchar* summary = nullptr;
      const gchar* body = nullptr;
      // "&s" lends pointers into parameters without copying; emplace_back below makes the strings
      // that are kept. A null skips its argument, so only the fourth and fifth are read.
      g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", nullptr, nullptr, nullptr, &summary, &body,
                    nullptr, nullptr, nullptr);
      std::lock_guard<std::mutex> lock(daemon->mutex_);
      daemon->shown_.emplace_back(summary, body);
      // The id is the count after the append, so the first notification gets 1 and none gets 0,
      // which is no valid id.
      g_dbus_method_invocation_return_value(
          invocation, g_variant_new("(u)", static_cast<guint32>(daemon->shown_.size())));
    } else if (g_strcmp0(method, "GetCapabilities") == 0) {
      const gchar* capabilities[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
    } else if (g_strcmp0(method, "GetServerInformation") == 0) {
      g_dbus_method_invocation_return_value(
          invocation, g_variant_new("(ssss)", "stand-in", "sugarfall", "1", "1.2"));
    } else {
      // Of the methods in kInterface only CloseNotification gets here; it has no result, which a
      // null value stands for.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  std::string address_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  bool ready_ = false;
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> shown_;
};

// Shows one notification and waits for the answer (it comes on the notifier's thread).
bool ShowAndWait(DesktopNotifications& notifications, const std::string& title,
                 const std::string& text) {
  // Shared with the callback, so an answer that comes after the wait below has given up still
  // finds its promise alive.
  auto answer = std::make_shared<std::promise<bool>>();
  auto shown = answer->get_future();
  notifications.Show(title, text, [answer](bool result) { answer->set_value(result); });
  if (shown.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // ADD_FAILURE and not an ASSERT macro, which can't be used in a function that returns a value.
    ADD_FAILURE() << "no answer within 30 s";
    return false;
  }
  return shown.get();
}

TEST(DesktopNotifications, ShownByTheDaemonOnTheSessionBusElseAnsweredNo) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok()) << "dbus-daemon could not be started";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  ::unsetenv("SUGARFALL_DESKTOP_NOTIFICATIONS");
  // Made only after the private bus's address is in the environment, so it can't pick up the
  // session of whoever runs the test.
  DesktopNotifications notifications;
  // The bus is up but nobody owns the name: the callback must still come, with false.
  EXPECT_FALSE(ShowAndWait(notifications, "We miss you!", "no daemon yet"));

  // The same notifier goes on being used, so the earlier "no" must not stick once a daemon
  // appears.
  StandInDaemon daemon(bus.address());
  ASSERT_TRUE(daemon.ready());
  EXPECT_TRUE(ShowAndWait(notifications, "We miss you!", "Come play with us!"));
  // One entry only: the notification refused before the daemon came is not delivered late.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"We miss you!", "Come play with us!"}};
  EXPECT_EQ(daemon.shown(), expected);

  ::setenv("SUGARFALL_DESKTOP_NOTIFICATIONS", "0", 1);
  // The daemon is still running, so this "no" can come only from the variable, which was set after
  // the notifier was made.
  EXPECT_FALSE(ShowAndWait(notifications, "Switched off", "by the environment"));
  EXPECT_EQ(daemon.shown(), expected) << "nothing reached the desktop";
  ::unsetenv("SUGARFALL_DESKTOP_NOTIFICATIONS");
}

}  // namespace
