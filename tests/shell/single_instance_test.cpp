// One full-screen saver per display server: the lock keeps a second one out while the first
// holds it, a holder that died leaves nothing behind, a lock that cannot be made is not taken,
// and every spelling of one server names one lock.
#include "shell/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/display_server.h"
#include "tests/support/saved_environment.h"
#include "tests/support/temp_config_dir.h"

namespace {

using Outcome = SingleInstanceLock::Outcome;

class SingleInstance : public ::testing::Test {
 protected:
  SingleInstance() {
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":0", 1);
  }
  // Put back after the folder is gone: it names the folder.
  test_support::SavedEnvironment saved{
      "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "MARBECK_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"};
  test_support::TempConfigDir dir;
};

TEST_F(SingleInstance, ASecondSaverIsKeptOutUntilTheFirstEnds) {
  {
    SingleInstanceLock first;
    ASSERT_EQ(first.Acquire(), Outcome::kTaken);
    SingleInstanceLock second;
    std::string error;
    EXPECT_EQ(second.Acquire(&error), Outcome::kHeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_NE(error.find(second.Path()), std::string::npos) << error;
  }
  SingleInstanceLock next;
  EXPECT_EQ(next.Acquire(), Outcome::kTaken);
}

TEST_F(SingleInstance, ACrashedSaverDoesNotBlockTheNext) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstanceLock held;
    _exit(held.Acquire() == Outcome::kTaken ? 0 : 1);  // ends without the destructor, as a crash would
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  SingleInstanceLock next;
  EXPECT_EQ(next.Acquire(), Outcome::kTaken);
  EXPECT_TRUE(next.Held());
}

// Whatever keeps the lock file from being opened, the saver does not count itself the only one.
TEST_F(SingleInstance, ALockThatCannotBeMadeIsAnErrorNotATakenLock) {
  const std::string file = dir.path() + "/a-file";
  dir.Write("a-file", "");
  const std::string linked = dir.path() + "/linked";
  ASSERT_EQ(mkdir(linked.c_str(), 0700), 0);
  ASSERT_EQ(symlink("/tmp/elsewhere", (linked + "/marbeck-saver-x11-_0.lock").c_str()), 0);  // never followed
  const struct {
    const char* what;
    std::string runtimeDir;
  } cases[] = {{"no such folder", "/proc/no-such-folder"},
               {"a file for a folder", file},
               {"a symbolic link in its place", linked}};
  for (const auto& c : cases) {
    setenv("XDG_RUNTIME_DIR", c.runtimeDir.c_str(), 1);
    SingleInstanceLock lock;
    std::string error;
    EXPECT_EQ(lock.Acquire(&error), Outcome::kFailed) << c.what;
    EXPECT_FALSE(lock.Held()) << c.what;
    EXPECT_NE(error.find(lock.Path()), std::string::npos) << c.what << ": " << error;
  }
  for (const char* name : {"XDG_RUNTIME_DIR", "MARBECK_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"})
    unsetenv(name);
  SingleInstanceLock nowhere;
  std::string error;
  EXPECT_EQ(nowhere.Acquire(&error), Outcome::kFailed);
  EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

// Spellings of one server name one lock; different servers name different locks.
TEST(DisplayServer, EverySpellingOfAnXServerIsOneName) {
  const struct {
    const char* display;
    const char* server;
  } cases[] = {
      {":0", "x11-:0"},
      {":0.0", "x11-:0"},
      {":0.1", "x11-:0"},
      {"unix:0", "x11-:0"},
      {"unix:0.2", "x11-:0"},
      {"unix/:0", "x11-:0"},
      {"unix/unix:0", "x11-:0"},
      {":00", "x11-:0"},
      {":12", "x11-:12"},
      // Over TCP: localhost:10 is where ssh puts a forwarded display, not the local :10.
      {"localhost:10.0", "x11-localhost:10"},
      {"LocalHost:10", "x11-localhost:10"},
      {"host.example:2.0", "x11-host.example:2"},
      {"tcp/localhost:0", "x11-tcp/localhost:0"},
      {"[::1]:0", "x11-[::1]:0"},
      // Not a display name: kept whole, so two of them never share a lock by accident.
      {"", "x11-"},
      {"garbage", "x11-garbage"},
      {":x.0", "x11-:x.0"},
      {":0.x", "x11-:0.x"},
      {":7/../x", "x11-:7/../x"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::X11ServerName(c.display), c.server) << c.display;
}

TEST(DisplayServer, AWaylandSocketIsNamedByItsPath) {
  const struct {
    const char* wayland;
    const char* runtimeDir;
    const char* server;
  } cases[] = {
      {"wayland-0", "/run/user/1000", "wayland-/run/user/1000/wayland-0"},
      {"wayland-0", "/run/user/1000/", "wayland-/run/user/1000/wayland-0"},
      {"/run/user/1000/wayland-0", "/elsewhere", "wayland-/run/user/1000/wayland-0"},
      {"/run/user//1000/./wayland-0", "", "wayland-/run/user/1000/wayland-0"},
      {"sub/../wayland-1", "/run/user/1000", "wayland-/run/user/1000/wayland-1"},
      {"wayland-0", "", "wayland-wayland-0"},  // no client reaches it; kept as it is
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::WaylandServerName(c.wayland, c.runtimeDir), c.server)
        << c.wayland << " in " << c.runtimeDir;
}

// The saver of a Wayland session shows on the compositor, whatever X server runs beside it.
// Each step takes the saver's lock and keeps it, in this order.
TEST_F(SingleInstance, TheSaverLockIsTheSessionsServers) {
  const std::string socket = dir.path() + "/wayland-0";
  const struct {
    const char* variable;
    std::string value;
    Outcome outcome;
  } steps[] = {
      {"DISPLAY", "unix:0.0", Outcome::kTaken},
      {"DISPLAY", ":0", Outcome::kHeldElsewhere},
      {"DISPLAY", ":1", Outcome::kTaken},
      {"WAYLAND_DISPLAY", "wayland-0", Outcome::kTaken},
      {"WAYLAND_DISPLAY", socket, Outcome::kHeldElsewhere},
      {"DISPLAY", ":2", Outcome::kHeldElsewhere},
  };
  std::vector<std::unique_ptr<SingleInstanceLock>> held;
  for (const auto& step : steps) {
    setenv(step.variable, step.value.c_str(), 1);
    held.push_back(std::make_unique<SingleInstanceLock>());
    EXPECT_EQ(held.back()->Acquire(), step.outcome) << step.variable << "=" << step.value;
  }
  EXPECT_EQ(shell::SessionDisplayServer(), "wayland-" + socket);
}

TEST_F(SingleInstance, TheIdleWatcherHasALockOfItsOwnPerSession) {
  SingleInstanceLock saver;
  ASSERT_EQ(saver.Acquire(), Outcome::kTaken);
  SingleInstanceLock watcher("marbeck-idle-", "wayland-/run/user/1000/wayland-0");
  ASSERT_EQ(watcher.Acquire(), Outcome::kTaken);  // the saver it runs takes the saver's lock
  SingleInstanceLock second("marbeck-idle-", "wayland-/run/user/1000/wayland-0");
  EXPECT_EQ(second.Acquire(), Outcome::kHeldElsewhere);
  SingleInstanceLock otherSession("marbeck-idle-", "x11-:0");
  EXPECT_EQ(otherSession.Acquire(), Outcome::kTaken);
  EXPECT_EQ(SingleInstanceLock::LockPath("marbeck-idle-", "wayland-/run/x/../y"),
            dir.path() + "/marbeck-idle-wayland-_run_x_.._y.lock");
}

}  // namespace
