// What a Wayland session refuses at once: the options that draw into another program's X window.
#include "shell/wayland_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

class WaylandSession : public ::testing::Test {
 protected:
  WaylandSession() {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) saved[name] = value;
    }
  }
  ~WaylandSession() override {
    for (const char* name : kNames) {
      if (saved.count(name) != 0) {
        setenv(name, saved[name].c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  static void Set(const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static constexpr const char* kNames[] = {"WAYLAND_DISPLAY", "DISPLAY", "XSCREENSAVER_WINDOW"};
  std::map<std::string, std::string> saved;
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
