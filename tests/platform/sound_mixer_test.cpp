// What the audio device is fed, in its own format, around a cut-off.
#include "platform/drivers/sdl/sound_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::sound::SoundMixer;

std::vector<std::int16_t> Fill(SoundMixer& mixer, std::size_t count) {
  std::vector<std::int16_t> out(count, 7777);
  mixer.Fill(out);
  return out;
}

TEST(SoundMixer, ACutOffFadesTheOldSoundUnderTheNew) {
  SoundMixer mixer(1, 22050);  // a fade of 110 samples
  mixer.Start(std::vector<std::int16_t>(1000, 11000));
  EXPECT_EQ(Fill(mixer, 100), std::vector<std::int16_t>(100, 11000));
  std::vector<std::int16_t> next(300);
  for (std::size_t i = 0; i < next.size(); ++i) next[i] = static_cast<std::int16_t>(i);
  mixer.Start(next);

  auto out = Fill(mixer, 400);
  EXPECT_EQ(out[0], 11000);  // no step from the last sample heard
  for (std::size_t i = 1; i < 110; ++i) {
    const int faded = out[i] - next[i], before = out[i - 1] - next[i - 1];
    ASSERT_LE(faded, before) << i;
    ASSERT_LE(before - faded, 101) << i;
  }
  for (std::size_t i = 110; i < 300; ++i) ASSERT_EQ(out[i], next[i]) << i;
  for (std::size_t i = 300; i < 400; ++i) ASSERT_EQ(out[i], 0) << i;
  EXPECT_FALSE(mixer.Playing());
  EXPECT_EQ(mixer.SilentFrames(), 0u);  // the last fill still held sound
  Fill(mixer, 50);
  EXPECT_EQ(mixer.SilentFrames(), 50u);
}

TEST(SoundMixer, FadesFrameByFrameAndNeverPastTheEnd) {
  SoundMixer mixer(2, 22050);
  mixer.Start({-8000, 8000, -8000, 8000, -8000, 8000});  // three stereo frames
  Fill(mixer, 2);
  mixer.Stop();
  EXPECT_TRUE(mixer.Playing());
  auto out = Fill(mixer, 8);
  EXPECT_EQ(out[0], -8000);
  EXPECT_EQ(out[1], 8000);
  EXPECT_EQ(out[2], -out[3]);  // both channels of a frame share its gain
  EXPECT_LT(std::abs(out[2]), 8000);
  EXPECT_EQ(out[4], 0);
  EXPECT_FALSE(mixer.Playing());
}

TEST(SoundMixer, QuickCutsAddTheirFadesWithoutOverflow) {
  SoundMixer mixer(1, 22050);
  for (int i = 0; i < 4; ++i) {
    mixer.Start(std::vector<std::int16_t>(1000, 30000));
    Fill(mixer, 1);
  }
  mixer.Stop();
  auto out = Fill(mixer, 200);
  EXPECT_EQ(out[0], 32767);  // four fades at once, saturated
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1]) << i;
  EXPECT_EQ(out.back(), 0);
}

}  // namespace
