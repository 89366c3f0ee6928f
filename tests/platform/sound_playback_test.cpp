/*
 * Plays wave images through sndPlaySound on the headless backend, which records what would be
 * heard instead of playing it. Each test builds an image, starts it, lets virtual time pass and
 * then reads CapturedAudio for the start time, the samples and whether the sound was cut off.
 * Expected lengths follow from the capture rate of 22050 Hz, about 22 samples a millisecond.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/sound.h"
#include "tests/platform/sound_test_helpers.h"

namespace {

using platform::headless::CapturedAudio;
using sound_test::WaveBuilder;

constexpr UINT kAsyncMemory = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;

// The API takes a string pointer; with SND_MEMORY it points at the image's bytes instead of a file
// name.
LPCSTR AsSound(const std::vector<std::uint8_t>& image) {
  return reinterpret_cast<LPCSTR>(image.data());
}

// An 8-bit mono ramp at the capture rate: every sample tells where in the sound
// it lies.
std::vector<std::uint8_t> Ramp(std::size_t count) {
  std::vector<std::uint8_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::uint8_t>(i % 256);
  return WaveBuilder().Format(1, 22050, 8).Data(samples).Build();
}

class SoundPlayback : public ::testing::Test {
 protected:
  // The capture outlives a test, so it is emptied first; otherwise log sizes and indexes would
  // count earlier sounds.
  void SetUp() override { platform::headless::ForgetCapturedAudio(); }
};

TEST_F(SoundPlayback, ASecondSoundCutsTheFirstAtItsStart) {
  auto first = Ramp(22050);
  auto second = Ramp(300);
  DWORD start = timeGetTime();
  ASSERT_TRUE(sndPlaySound(AsSound(first), kAsyncMemory));
  sound_test::AdvanceClock(10);
  ASSERT_TRUE(sndPlaySound(AsSound(second), kAsyncMemory));

  const auto& log = CapturedAudio();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].startTime, start);
  EXPECT_TRUE(log[0].cutOff);
  ASSERT_EQ(log[0].samples.size(), 220u);  // 10 ms at 22050 Hz
  for (std::size_t i = 0; i < log[0].samples.size(); ++i) {
    // Eight-bit samples are unsigned with silence at 128. Widened to 16 bits, 0 becomes -32768 and
    // 200 becomes (200 - 128) * 256 = 18432.
    ASSERT_EQ(log[0].samples[i], static_cast<std::int16_t>((static_cast<int>(i % 256) - 128) * 256)) << i;
  }
  EXPECT_EQ(log[1].startTime, start + 10);
  EXPECT_FALSE(log[1].cutOff);
  // No time has passed since the second sound began, yet its whole length is there: the log is
  // shortened by a cut-off, not filled as the clock runs.
  EXPECT_EQ(log[1].samples.size(), 300u);
}

TEST_F(SoundPlayback, NullSoundStopsPlayback) {
  auto sound = Ramp(22050);
  ASSERT_TRUE(sndPlaySound(AsSound(sound), kAsyncMemory));
  sound_test::AdvanceClock(20);
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
  ASSERT_EQ(CapturedAudio().size(), 1u);
  EXPECT_TRUE(CapturedAudio()[0].cutOff);
  // 20 ms at 22050 Hz is 441 samples.
  EXPECT_EQ(CapturedAudio()[0].samples.size(), 441u);
}

TEST_F(SoundPlayback, AFinishedSoundIsNotCutByTheNext) {
  // 220 samples last 9.98 ms, so the sound is over when the clock has moved 11 ms.
  auto sound = Ramp(220);
  ASSERT_TRUE(sndPlaySound(AsSound(sound), kAsyncMemory));
  sound_test::AdvanceClock(11);
  ASSERT_TRUE(sndPlaySound(AsSound(sound), kAsyncMemory));
  EXPECT_FALSE(CapturedAudio()[0].cutOff);
  EXPECT_EQ(CapturedAudio()[0].samples.size(), 220u);
}

TEST_F(SoundPlayback, RefusedRequestsLeaveTheSoundPlaying) {
  auto sound = Ramp(22050);
  // 24-bit samples are not supported, so this image is refused before it can disturb the playing
  // sound.
  auto malformed = WaveBuilder().Format(1, 22050, 24).Data({1, 2, 3}).Build();
  ASSERT_TRUE(sndPlaySound(AsSound(sound), kAsyncMemory));
  EXPECT_FALSE(sndPlaySound(AsSound(malformed), kAsyncMemory));
  EXPECT_FALSE(sndPlaySound(AsSound(sound), SND_ASYNC));  // not from memory
  EXPECT_FALSE(sndPlaySound(AsSound(sound), kAsyncMemory | SND_LOOP));
  EXPECT_FALSE(sndPlaySound(AsSound(sound), kAsyncMemory | SND_NOSTOP));
  ASSERT_EQ(CapturedAudio().size(), 1u);
  EXPECT_FALSE(CapturedAudio()[0].cutOff);
}

TEST_F(SoundPlayback, ShutdownCutsTheSoundAndKeepsTheCapture) {
  auto sound = Ramp(22050);
  ASSERT_TRUE(sndPlaySound(AsSound(sound), kAsyncMemory));
  sound_test::AdvanceClock(100);
  platform::sound::Shutdown();
  ASSERT_EQ(CapturedAudio().size(), 1u);
  // 100 ms of the one-second sound. Shutdown ends playback but must leave the log readable.
  EXPECT_EQ(CapturedAudio()[0].samples.size(), 2205u);
}

TEST_F(SoundPlayback, ConvertsStereoSixteenBitsAtOtherRates) {
  std::vector<std::int16_t> frames;
  // Each insert adds one stereo frame, left 6000 and right 10000, whose mean is 8000. Halving the
  // rate turns 4410 frames into about 2205 samples.
  for (int i = 0; i < 4410; ++i) frames.insert(frames.end(), {6000, 10000});  // 0.1 s at 44100 Hz
  auto sound = WaveBuilder().Format(2, 44100, 16).Data16(frames).Build();
  ASSERT_TRUE(sndPlaySound(AsSound(sound), kAsyncMemory));
  const auto& samples = CapturedAudio().at(0).samples;
  EXPECT_NEAR(static_cast<double>(samples.size()), 2205.0, 4.0);
  // Away from the resampler's edges the mix is the mean of the two channels.
  for (std::size_t i = 100; i + 100 < samples.size(); ++i) ASSERT_NEAR(samples[i], 8000, 20) << i;
}

TEST_F(SoundPlayback, PlaysTheCallersImageAfterItIsGone) {
  auto sound = std::make_unique<std::vector<std::uint8_t>>(Ramp(500));
  ASSERT_TRUE(sndPlaySound(AsSound(*sound), kAsyncMemory));
  sound.reset();
  // Sample 300 holds 300 % 256 = 44, which becomes (44 - 128) * 256 = -21504. Reading it after the
  // reset shows that playback does not depend on the caller's buffer.
  EXPECT_EQ(CapturedAudio()[0].samples[300], static_cast<std::int16_t>((300 % 256 - 128) * 256));
}

}  // namespace
