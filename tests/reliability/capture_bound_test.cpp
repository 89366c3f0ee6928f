// A headless run plays sounds for as long as it runs; what the capture keeps of them must not
// grow with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"

namespace {

// A mono 8-bit WAVE image of `count` samples at the capture rate.
std::vector<std::uint8_t> Wave(std::uint32_t count) {
  std::vector<std::uint8_t> w;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
  tag("RIFF");
  put(36 + count, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(platform::headless::kCaptureRate, 4);
  put(platform::headless::kCaptureRate, 4);
  put(1, 2);
  put(8, 2);
  tag("data");
  put(count, 4);
  w.insert(w.end(), count, 0x80);
  return w;
}

TEST(CaptureBound, KeepsTheLatestSoundsOnly) {
  platform::headless::Start(640, 480, 1000);
  platform::headless::ForgetCapturedAudio();
  const std::vector<std::uint8_t> wave = Wave(2205);
  const std::size_t played = platform::headless::kCapturedSoundsKept + 50;
  DWORD last = 0;
  for (std::size_t i = 0; i < played; ++i) {
    last = timeGetTime();
    ASSERT_TRUE(sndPlaySound(reinterpret_cast<LPCSTR>(wave.data()), SND_ASYNC | SND_MEMORY | SND_NODEFAULT));
    platform::headless::AdvanceClock(200);  // each sound ends before the next
  }
  const auto& log = platform::headless::CapturedAudio();
  ASSERT_EQ(log.size(), platform::headless::kCapturedSoundsKept);
  EXPECT_EQ(log.back().startTime, last);
  EXPECT_EQ(log.front().startTime, last - 200 * (platform::headless::kCapturedSoundsKept - 1));
  EXPECT_EQ(log.back().samples.size(), 2205u);
  EXPECT_FALSE(log.back().cutOff);
}

}  // namespace
