// What a Wayland session refuses at once: the options that draw into another program's X window.
#include "shell/wayland_session.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/saved_environment.h"

namespace {

class WaylandSession : public ::testing::Test {
 protected:
  static void Set(const char* name, const char* value) { test_support::SavedEnvironment::Set(name, value); }
  test_support::SavedEnvironment saved{"WAYLAND_DISPLAY", "DISPLAY", "XSCREENSAVER_WINDOW"};
};

TEST_F(WaylandSession, RefusesXWindowsItDoesNotHave) {
  const struct {
    const char* wayland;
    const char* x;
    const char* daemonWindow;
    bool root;
    const char* windowId;
    bool possible;
  } cases[] = {
      {nullptr, ":0", nullptr, true, "", true},         // an X session
      {"wayland-0", ":0", nullptr, true, "", false},    // no daemon's window on Wayland
      {"wayland-0", ":0", "0x400001", true, "", true},  // a daemon under the X server for older programs
      {"wayland-0", ":0", nullptr, false, "0x400001", true},  // a window of that X server
      {"wayland-0", nullptr, nullptr, false, "0x400001", false},
      {"wayland-0", nullptr, nullptr, false, "", true},  // /s and --window need no X window
  };
  for (const auto& c : cases) {
    Set("WAYLAND_DISPLAY", c.wayland);
    Set("DISPLAY", c.x);
    Set("XSCREENSAVER_WINDOW", c.daemonWindow);
    shell::Options options;
    options.root = c.root;
    options.windowId = c.windowId;
    std::string error;
    EXPECT_EQ(shell::ForeignWindowPossible(options, &error), c.possible) << error;
    EXPECT_EQ(error.empty(), c.possible);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
