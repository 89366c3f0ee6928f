/*
 * Opens a headless window, attaches a stage to it and gives every test the same speed and random
 * seed. Start resets a sprite before starting it and expects no failures to be counted. StepAfter
 * moves the clock before stepping, so the sprite sees the later time.
 */
#include "tests/support/cast_fixture.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/crt.h"
#include "platform/headless/headless.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "settings/saver_settings.h"

namespace cast_test {

HWND OpenStageWindow(int w, int h, DWORD clock) {
  platform::headless::Start(std::max(w, 640), std::max(h, 480), clock);
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  // A static initialiser runs once per process, so later fixtures reuse the class instead of
  // registering its name twice.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CastTestWindow";
    return RegisterClass(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  HWND window = CreateWindowEx(0, "CastTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                               nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  return window;
}

CastFixture::CastFixture(int w, int h, DWORD clock)
    : window(OpenStageWindow(w, h, clock)), settings(stage.Scene().settings) {
  stage.Attach(window, nullptr);
  settings.speed = 50;
  crt::srand(1);
}

// The stage shuts down while the window it is attached to still exists.
CastFixture::~CastFixture() {
  stage.Shutdown();
  DestroyWindow(window);
}

void Start(Sprite& sprite) {
  std::int16_t failures = 0;
  sprite.Notify(NotifyReset, 0, nullptr);
  sprite.Notify(NotifyStart, 0, &failures);
  EXPECT_EQ(failures, 0);
}

void StepAfter(Sprite& sprite, DWORD ms) {
  platform::headless::AdvanceClock(ms);
  sprite.Step();
}

void SetClock(DWORD now) {
  platform::headless::SetClock(now);
}

// Each try computes the values locally and seeds the real generator only on a match; seed 0 gives
// state 2531011, whose first value is 38.
bool SeedSoThat(int count, const std::function<bool(const int* values)>& wanted) {
  std::vector<int> values(static_cast<std::size_t>(count));
  for (std::uint32_t seed = 0; seed < 1000000; ++seed) {
    std::uint32_t state = seed;
    for (int& value : values) {
      state = state * 214013u + 2531011u;
      value = static_cast<int>((state >> 16) & 0x7FFF);
    }
    if (wanted(values.data())) {
      crt::srand(seed);
      return true;
    }
  }
  return false;
}

}  // namespace cast_test
