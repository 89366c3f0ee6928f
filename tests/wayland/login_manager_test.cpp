/*
 * Tests the login manager calls against a real dbus-daemon started for the purpose, so the
 * machine's own session is not locked. PrivateSystemBus starts the daemon and points the
 * environment at it; StandIn then takes the login manager's name on that bus and counts the Lock
 * calls. The bus has to be ready before a StandIn connects, and has to outlive it.
 */
#include "platform/drivers/wayland/login_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace platform::wayland {
namespace {

namespace fs = std::filesystem;

// A system bus of the test's own (dbus-daemon), at $DBUS_SYSTEM_BUS_ADDRESS while it lives.
class PrivateSystemBus {
 public:
  PrivateSystemBus() {
    char pattern[] = "/tmp/login-manager-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    const fs::path socket = dir_ / "bus";
    std::ofstream(dir_ / "bus.conf") << "<busconfig><type>system</type><listen>unix:path=" << socket.string()
                                     << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                        "<allow user=\"*\"/><allow own=\"*\"/><allow send_destination=\"*\"/>"
                                        "<allow receive_sender=\"*\"/></policy></busconfig>\n";
    const std::string config = "--config-file=" + (dir_ / "bus.conf").string();
    daemon_ = fork();
    if (daemon_ == 0) {
      execlp("dbus-daemon", "dbus-daemon", config.c_str(), "--nofork", "--nopidfile", nullptr);
      // Reached only if dbus-daemon cannot be started. _exit leaves the test's own exit handlers
      // and buffers alone in the child.
      _exit(127);
    }
    // The socket's appearance is the sign that the daemon listens. At most 100 x 20 ms = 2
    // seconds, after which Ready stays false and the test is skipped.
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) usleep(20000);
    if (!fs::exists(socket)) return;
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + socket.string()).c_str(), 1);
    ready_ = true;
  }
  ~PrivateSystemBus() {
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      // Reaps the child, so no zombie stays behind and the daemon is gone before its directory is
      // removed.
      waitpid(daemon_, nullptr, 0);
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  bool Ready() const { return ready_; }

 private:
  fs::path dir_;
  pid_t daemon_ = -1;
  bool ready_ = false;
};

// The login manager's session object, answering Lock, on a thread of its own.
class StandIn {
 public:
  StandIn() {
    if (sd_bus_open_system(&bus_) < 0) return;
    static const sd_bus_vtable kSession[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Lock", "", "", OnLock, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    // The object is added before the name is requested, so whoever finds the name owned finds the
    // session there too.
    if (sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/login1/session/auto",
                                 "org.freedesktop.login1.Session", kSession, this) < 0 ||
        sd_bus_request_name(bus_, "org.freedesktop.login1", 0) < 0)
      return;
    thread_ = std::thread([this] {
      while (!stop_) {
        // Zero means nothing was left to process. The wait is in microseconds, so stop_ is looked
        // at again after 50 ms at the latest.
        if (sd_bus_process(bus_, nullptr) == 0) sd_bus_wait(bus_, 50'000);
      }
    });
  }
  ~StandIn() {
    stop_ = true;
    // The thread must be done with the connection before it is closed.
    if (thread_.joinable()) thread_.join();
    sd_bus_flush_close_unref(bus_);
  }
  int Locks() const { return locks_; }

 private:
  static int OnLock(sd_bus_message* message, void* self, sd_bus_error*) {
    // Counted before the reply is sent, so a caller that has its reply already finds the call in
    // Locks().
    ++static_cast<StandIn*>(self)->locks_;
    return sd_bus_reply_method_return(message, "");
  }
  sd_bus* bus_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> locks_ = 0;
};

TEST(WaylandLoginManager, LocksTheSessionWhereOneAnswers) {
  PrivateSystemBus bus;
  if (!bus.Ready()) GTEST_SKIP() << "dbus-daemon cannot run here";
  std::string error;
  // The bus runs, but nobody owns the login manager's name.
  EXPECT_FALSE(LoginManagerAnswers());
  EXPECT_FALSE(LockSession(&error));
  EXPECT_FALSE(error.empty());
  // Declared after the bus, so it is destroyed first and closes its connection while the daemon
  // still runs.
  StandIn standIn;
  EXPECT_TRUE(LoginManagerAnswers());
  EXPECT_TRUE(LockSession(&error)) << error;
  // Exactly one: asking whether the login manager answers must not itself lock the session.
  EXPECT_EQ(standIn.Locks(), 1);
}

TEST(WaylandLoginManager, NoBusIsNoLoginManager) {
  // No socket exists at this path, so connecting fails, unlike above, where the bus is reached but
  // the name has no owner.
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  std::string error;
  EXPECT_FALSE(LoginManagerAnswers());
  EXPECT_FALSE(LockSession(&error));
  EXPECT_EQ(error, "the system bus cannot be reached");
  unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

}  // namespace
}  // namespace platform::wayland
