/*
 * Checks how a display name maps to a local socket path, empty for remote or malformed names, and
 * the reason given when no display can be reached.
 */
#include "platform/drivers/x11/x_display_failure.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::x11::LocalXSocket;
using platform::x11::WhyNoXDisplay;

TEST(XDisplayFailure, LocalDisplayNamesGiveTheServersSocket) {
  const struct {
    const char* display;
    const char* socket;
  } cases[] = {
      {":0", "/tmp/.X11-unix/X0"},
      {":12.1", "/tmp/.X11-unix/X12"},
      {"unix:3", "/tmp/.X11-unix/X3"},
      {"otherhost:0", ""},
      {"localhost:10.0", ""},
      {":", ""},
      {":x", ""},
      {"", ""},
      {":1/../../etc", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalXSocket(c.display), c.socket) << c.display;
}

TEST(XDisplayFailure, SaysWhatIsMissing) {
  // Copied into kept before the environment changes, since getenv's pointer may not survive that;
  // saved is afterwards only tested for null, which tells unset from empty.
  const char* saved = std::getenv("DISPLAY");
  const std::string kept = saved != nullptr ? saved : "";
  unsetenv("DISPLAY");
  EXPECT_EQ(WhyNoXDisplay(), "DISPLAY is not set");
  // A display number no server of this machine listens on.
  setenv("DISPLAY", ":65000", 1);
  EXPECT_EQ(WhyNoXDisplay(), "the X server :65000 cannot be reached");
  if (saved != nullptr) {
    setenv("DISPLAY", kept.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace
