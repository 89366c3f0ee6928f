/*
 * Checks, from a table of offers, which guard ChooseGuard picks: the session lock first, then the
 * layer shell with its inhibitor, then the login manager.
 */
#include "platform/drivers/wayland/guard.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

TEST(WaylandGuard, TheBestWayOfferedHoldsTheScreen) {
  struct Case {
    bool protect;
    Offers offers;
    Guard guard;
  };
  const Case cases[] = {
      {false, {true, true, true, true}, Guard::kNone},
      {true, {true, true, true, true}, Guard::kSessionLock},
      {true, {false, true, true, true}, Guard::kLayerShell},
      // A layer shell without the inhibitor lets the compositor's bindings through.
      {true, {false, true, false, true}, Guard::kLoginManager},
      {true, {false, false, true, true}, Guard::kLoginManager},
      {true, {false, true, false, false}, Guard::kNothing},
      {true, {}, Guard::kNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseGuard(c.protect, c.offers), c.guard) << static_cast<int>(c.guard);
    // Only kNone, where no protection was asked for, has an empty line; kNothing, where protection
    // was asked for but cannot be had, must say something.
    EXPECT_EQ(GuardLine(c.guard).empty(), c.guard == Guard::kNone);
  }
}

}  // namespace
}  // namespace platform::wayland
