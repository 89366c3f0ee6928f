// One full-screen saver per display: the lock keeps a second one out while the first holds it,
// and a holder that died without cleaning up leaves nothing behind.
#include "shell/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_config_dir.h"

namespace {

class SingleInstance : public ::testing::Test {
 protected:
  SingleInstance() {
    // Copied into a string, because the pointer from getenv may not survive a later setenv of the
    // same name.
    if (const char* display = std::getenv("DISPLAY")) savedDisplay = display;
    // The folder member already exists when this body runs, so the locks land in the test's own
    // folder and not in the session's.
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  }
  ~SingleInstance() override {
    unsetenv("XDG_RUNTIME_DIR");
    // An empty saved value counts as unset.
    if (savedDisplay.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", savedDisplay.c_str(), 1);
    }
  }
  test_support::TempConfigDir dir;
  std::string savedDisplay;
};

TEST_F(SingleInstance, ASecondSaverIsKeptOutUntilTheFirstEnds) {
  {
    // Both locks live in one process, so the exclusion has to work between two objects and not
    // just between processes. The end of the scope releases the first.
    SingleInstanceLock first;
    ASSERT_TRUE(first.Acquire());
    SingleInstanceLock second;
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.Held());
  }
  SingleInstanceLock next;
  EXPECT_TRUE(next.Acquire());
}

TEST_F(SingleInstance, ACrashedSaverDoesNotBlockTheNext) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstanceLock held;
    // The exit code carries the child's result: 0 means that it did hold the lock. Without that,
    // the parent's success below would prove nothing.
    _exit(held.Acquire() ? 0 : 1);  // ends without the destructor, as a crash would
  }
  int status = 0;
  // The child must have ended before the next attempt, or it might still hold the lock.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  SingleInstanceLock next;
  EXPECT_TRUE(next.Acquire());
  EXPECT_TRUE(next.Held());
}

TEST_F(SingleInstance, DisplaysHaveTheirOwnLockWithAHarmlessName) {
  setenv("DISPLAY", ":7/../x", 1);
  const std::string path = SingleInstanceLock::LockPath();
  // Colons and slashes turn into underscores while dots stay, so the name cannot lead out of the
  // folder.
  EXPECT_EQ(path, dir.path() + "/marbeck-saver_7_.._x.lock");
  SingleInstanceLock first;
  ASSERT_TRUE(first.Acquire());
  setenv("DISPLAY", ":8", 1);
  SingleInstanceLock other;
  EXPECT_TRUE(other.Acquire());
}

TEST_F(SingleInstance, TheIdleWatcherHasALockOfItsOwnPerSession) {
  setenv("DISPLAY", ":0", 1);
  SingleInstanceLock saver;
  ASSERT_TRUE(saver.Acquire());
  SingleInstanceLock watcher("marbeck-idle-", "wayland-/run/user/1000/wayland-0");
  ASSERT_TRUE(watcher.Acquire());  // the saver it runs takes the saver's lock
  SingleInstanceLock second("marbeck-idle-", "wayland-/run/user/1000/wayland-0");
  EXPECT_FALSE(second.Acquire());
  SingleInstanceLock otherSession("marbeck-idle-", ":0");
  EXPECT_TRUE(otherSession.Acquire());
  EXPECT_EQ(SingleInstanceLock::LockPath("marbeck-idle-", "wayland-/run/x"),
            dir.path() + "/marbeck-idle-wayland-_run_x.lock");
}

// The screen number does not make another display: ":0" and ":0.0" share one lock.
TEST_F(SingleInstance, OneDisplayIsOneLockWhateverItsScreenNumber) {
  // Only digits after a dot that follows a numeric display are dropped. Dots in the host name
  // stay, as do ":0." with no digits and ":x.0" with no display number.
  const struct {
    const char* display;
    const char* tag;
  } cases[] = {{":0", ":0"},           {":0.0", ":0"}, {":0.1", ":0"},         {"host:12.3", "host:12"},
               {"unix:1.0", "unix:1"}, {":0.", ":0."}, {"a.b.c:2", "a.b.c:2"}, {"a.b:2.0", "a.b:2"},
               {":x.0", ":x.0"}};
  for (const auto& c : cases) {
    setenv("DISPLAY", c.display, 1);
    std::string expected = std::string(c.tag);
    // The table keeps the colon for reading and it is replaced here, so "host:12.3" ends as
    // "marbeck-saverhost_12.lock".
    for (char& ch : expected) ch = ch == ':' ? '_' : ch;
    EXPECT_EQ(SingleInstanceLock::LockPath(), dir.path() + "/marbeck-saver" + expected + ".lock")
        << c.display;
  }
  setenv("DISPLAY", ":0", 1);
  SingleInstanceLock first;
  ASSERT_TRUE(first.Acquire());
  setenv("DISPLAY", ":0.0", 1);
  SingleInstanceLock second;
  EXPECT_FALSE(second.Acquire());
}

TEST_F(SingleInstance, ALockThatCannotBeMadeDoesNotStopTheSaver) {
  setenv("XDG_RUNTIME_DIR", "/proc/no-such-folder", 1);
  SingleInstanceLock lock;
  // True means that the saver may run, not that it holds a lock. Held tells the two apart.
  EXPECT_TRUE(lock.Acquire());
  EXPECT_FALSE(lock.Held());
}

}  // namespace
