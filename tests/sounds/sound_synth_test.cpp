/*
 * Checks the synthesised effects from two sides: the samples that Synthesise returns for a name,
 * and the file that WaveFile wraps around them. The parameterised tests run for each name and
 * sample count in the table near the end, so a changed length has to be changed there. Small byte
 * readers decode the header at fixed offsets, apart from the code that wrote it. A plain test then
 * compares the effect list with what Synthesise returns.
 */
#include "tools/sounds/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& f, std::size_t at) {
  // Lowest byte first, as RIFF stores numbers: 22 56 00 00 in hex reads as 0x5622, or 22050. The
  // top byte is widened before its shift, since 128 or more shifted by 24 does not fit an int.
  return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<std::uint32_t>(f[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& f, std::size_t at) {
  return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}
std::string Tag(const std::vector<std::uint8_t>& f, std::size_t at) {
  return std::string(f.begin() + static_cast<std::ptrdiff_t>(at),
                     f.begin() + static_cast<std::ptrdiff_t>(at) + 4);
}

struct Expected {
  const char* name;
  std::size_t length;
};

class SoundEffect : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundEffect, IsAnExactPcmWaveFile) {
  const auto wave = sounds::WaveFile(sounds::Synthesise(GetParam().name));
  const std::size_t n = GetParam().length;
  // Stops here on a wrong size, because the reads below index the header without bounds checks.
  ASSERT_EQ(wave.size(), 44 + n);
  EXPECT_EQ(Tag(wave, 0), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: for 484 samples, 528 - 8 = 520.
  EXPECT_EQ(U32(wave, 4), 36 + n);
  EXPECT_EQ(Tag(wave, 8), "WAVE");
  EXPECT_EQ(Tag(wave, 12), "fmt ");
  EXPECT_EQ(U32(wave, 16), 16u);
  EXPECT_EQ(U16(wave, 20), 1) << "PCM";
  EXPECT_EQ(U16(wave, 22), 1) << "mono";
  EXPECT_EQ(U32(wave, 24), 22050u);
  EXPECT_EQ(U32(wave, 28), 22050u);
  EXPECT_EQ(U16(wave, 32), 1);
  EXPECT_EQ(U16(wave, 34), 8);
  EXPECT_EQ(Tag(wave, 36), "data");
  EXPECT_EQ(U32(wave, 40), n);
}

TEST_P(SoundEffect, IsCentredLoudAndUnclipped) {
  const auto s = sounds::Synthesise(GetParam().name);
  ASSERT_EQ(s.size(), GetParam().length);
  // Silent ends: nothing to click when the sound starts or is cut off at its end.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(s[i], 128, 2) << "sample " << i;
    EXPECT_NEAR(s[s.size() - 1 - i], 128, 2) << "sample " << s.size() - 1 - i;
  }
  // Clipping shows as runs on the rails.
  std::size_t run = 0, longest = 0;
  double sum = 0;
  int peak = 0;
  for (std::uint8_t v : s) {
    run = (v == 0 || v == 255) ? run + 1 : 0;
    longest = std::max(longest, run);
    sum += v;
    peak = std::max(peak, std::abs(v - 128));
  }
  EXPECT_LE(longest, 2u);
  // Silence is 128 in unsigned 8-bit sound, so a mean further off would be a constant offset.
  EXPECT_NEAR(sum / static_cast<double>(s.size()), 128.0, 1.0);
  EXPECT_GE(peak, 100) << "peaks near full scale";
}

TEST_P(SoundEffect, IsTheSameEveryRun) {
  EXPECT_EQ(sounds::Synthesise(GetParam().name), sounds::Synthesise(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(All, SoundEffect,
                         ::testing::Values(Expected{"POP", 484}, Expected{"SHORTGURGLE", 9472},
                                           Expected{"LONGGURGLE", 47356}, Expected{"SCREAMGULP", 16756}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundEffects, ListNamesEveryEffectOnceAndNothingElse) {
  ASSERT_EQ(sounds::Effects().size(), 4u);
  for (const auto& e : sounds::Effects()) EXPECT_EQ(sounds::Synthesise(e.resourceName).size(), e.samples);
  EXPECT_TRUE(sounds::Synthesise("BEEP").empty());
}

}  // namespace
