#include <gtest/gtest.h>

#include <vector>

#include "platform/drivers/wayland/wayland_driver.h"
#include "tests/wayland/fake_compositor.h"

namespace platform::wayland {
namespace {

using testing::Eventually;
using testing::FakeCompositor;

std::unique_ptr<Driver> ProtectedSaver() {
  DriverTarget target;
  target.protect = true;
  std::string error;
  BackendFailure failure = BackendFailure::kNoDisplay;
  auto driver = Create(target, &error, &failure);
  EXPECT_NE(driver, nullptr) << error;
  return driver;
}

struct Screen : Surface {
  std::vector<std::uint32_t> memory;
  Screen(int w, int h) : memory(static_cast<std::size_t>(w) * h, 0x336699) {
    pixels = memory.data();
    width = pitch = w;
    height = h;
  }
};

// The lock holds every output, the ones that come later too, and the scene shows in each.
TEST(WaylandSessionLock, ASurfaceOnEveryOutputShowsTheScene) {
  FakeCompositor compositor(2);
  auto saver = ProtectedSaver();
  ASSERT_NE(saver, nullptr);
  EXPECT_EQ(compositor.Observed().locks, 1);
  EXPECT_EQ(compositor.Observed().lockSurfaces, 2);
  EXPECT_EQ(saver->ScreenWidth(), 1280);
  EXPECT_EQ(saver->ScreenHeight(), 480);
  Screen screen(1280, 480);
  const RECT all{0, 0, 1280, 480};
  saver->Present(screen, std::span<const RECT>(&all, 1));
  const auto shown = [&] {
    const auto widths = compositor.Observed().shownWidths;
    return widths.size() == 2 && widths[0] == 640 && widths[1] == 640;
  };
  EXPECT_TRUE(Eventually(shown, [&] { saver->Wait(20); }));
  compositor.AddOutput();
  EXPECT_TRUE(Eventually([&] { return compositor.Observed().lockSurfaces == 3; }, [&] { saver->Wait(20); }));
}

// Only the password unlocks: a saver that ends otherwise (a signal, a crash) leaves the
// session locked, as the compositor keeps it when its client goes.
TEST(WaylandSessionLock, UnlockedOnlyAfterThePassword) {
  FakeCompositor compositor(1);
  const auto gone = [&] { return compositor.Observed().clients == 0; };
  for (bool password : {false, true}) {
    auto saver = ProtectedSaver();
    ASSERT_NE(saver, nullptr);
    if (password) saver->ReleaseLock();
    saver.reset();
    EXPECT_TRUE(Eventually(gone, [] {}));
    EXPECT_EQ(compositor.Observed().unlocks, password ? 1 : 0);
  }
}

}  // namespace
}  // namespace platform::wayland
