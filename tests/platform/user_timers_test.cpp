/*
 * Checks when timers fire, and in what order with other input, on the headless backend's virtual
 * clock, so that tick times can be compared exactly. The fixture starts each test at 1000 with an
 * empty `ticks`; running the loop moves the clock on, and the callbacks append the times they are
 * given.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/platform/user_recorder.h"

namespace user_test {
namespace {

std::vector<DWORD> ticks;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD time) {
  ticks.push_back(time);
}

class TimerTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ticks.clear();
  }
  void TearDown() override {
    // These timers belong to no window, so destroying the windows would not end them.
    for (UINT_PTR id : timers_) KillTimer(nullptr, id);
    UserTest::TearDown();
  }
  UINT_PTR Windowless(UINT period, TIMERPROC callback) {
    UINT_PTR id = SetTimer(nullptr, 0, period, callback);
    timers_.push_back(id);
    return id;
  }

 private:
  std::vector<UINT_PTR> timers_;
};

TEST_F(TimerTest, WindowlessTimerCallsBackFromTheLoopOnTheVirtualClock) {
  UINT_PTR id = Windowless(10, Tick);
  ASSERT_NE(id, 0u);
  // Due at 1010, 1020 and 1030; the run stops at 1035, short of 1040.
  EXPECT_TRUE(platform::headless::RunFor(35));
  EXPECT_EQ(ticks, (std::vector<DWORD>{1010, 1020, 1030}));
  EXPECT_EQ(timeGetTime(), 1035u);
  EXPECT_TRUE(KillTimer(nullptr, id));
  platform::headless::RunFor(50);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_FALSE(KillTimer(nullptr, id));
}

TEST_F(TimerTest, TimerOfAWindowSendsWmTimerAndDiesWithIt) {
  HWND hwnd = Popup(0, 0, 10, 10);
  EXPECT_EQ(SetTimer(hwnd, 5, 20, nullptr), 5u);
  platform::headless::RunFor(45);
  EXPECT_EQ(Messages(hwnd, {WM_TIMER}).size(), 2u);
  DestroyWindow(hwnd);
  Windowless(1000, Tick);  // something to wait for
  platform::headless::RunFor(100);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, ClockSurvivesThe32BitWrap) {
  platform::headless::SetClock(0xFFFFFFF0u);
  Windowless(10, Tick);
  platform::headless::RunFor(40);
  // 0xFFFFFFF0 + 10 is 0xFFFFFFFA, and 10 more wraps to 4. The run ends at 24, and the tick due at
  // that moment still counts.
  EXPECT_EQ(ticks, (std::vector<DWORD>{0xFFFFFFFAu, 4u, 14u, 24u}));
}

TEST_F(TimerTest, SlowCallbacksGetFewerTicksNotABacklog) {
  // Each tick takes 25 ms of the clock: the next one starts counting after it.
  Windowless(10, [](HWND, UINT, UINT_PTR, DWORD time) {
    ticks.push_back(time);
    platform::headless::AdvanceClock(25);
  });
  platform::headless::RunFor(100);
  // The tick at 1010 ends at 1035, so the next comes at 1045, not 1020; the one at 1080 ends at
  // 1105, past the run's end at 1100.
  EXPECT_EQ(ticks, (std::vector<DWORD>{1010, 1045, 1080}));
}

TEST_F(TimerTest, GetMessageWaitsForTheNextTimerAndForScriptedInput) {
  HWND hwnd = Popup(0, 0, 10, 10);
  platform::headless::RunPending();
  platform::headless::At(1500, [] { platform::headless::PressKey(VK_SPACE); });
  Windowless(400, Tick);
  MSG msg;
  std::vector<std::pair<UINT, DWORD>> got;
  while (got.size() < 3 && GetMessage(&msg, nullptr, 0, 0)) {
    if (msg.message == WM_TIMER || msg.message == WM_KEYDOWN) got.emplace_back(msg.message, msg.time);
    // A windowless timer's callback runs from here, not from GetMessage.
    DispatchMessage(&msg);
  }
  EXPECT_EQ(got,
            (std::vector<std::pair<UINT, DWORD>>{{WM_TIMER, 1400}, {WM_KEYDOWN, 1500}, {WM_TIMER, 1800}}));
  DestroyWindow(hwnd);
}

TEST_F(TimerTest, AnHourOfTicksRunsOnTheVirtualClock) {
  int count = 0;
  // A TIMERPROC is a plain function pointer, so the lambda cannot capture `count`.
  static int* counter = &count;
  Windowless(10, [](HWND, UINT, UINT_PTR, DWORD) { ++*counter; });
  platform::headless::RunFor(3600 * 1000);
  EXPECT_EQ(count, 360000);
}

}  // namespace
}  // namespace user_test
