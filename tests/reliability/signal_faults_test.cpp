// An ending signal while the message loop cannot come round: a cast of many thousand sprites
// being assembled, or stepped with every hunter looking through the whole stage.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

#include "platform/headless/headless.h"
#include "shell/daemon_mode.h"

namespace {

// Stands for the assembly: busy for far longer than anyone waits, never returning to the loop.
[[noreturn]] void SignalledWhileBusy() {
  platform::headless::Start(64, 48, 0);
  SignalWatch watch;
  std::raise(SIGTERM);
  const std::time_t start = std::time(nullptr);
  while (std::time(nullptr) - start < 30) {
  }
  std::_Exit(0);
}

TEST(SignalFaults, AnEndingSignalEndsABusySaverWithinTheGrace) {
  EXPECT_EXIT(SignalledWhileBusy(), testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
