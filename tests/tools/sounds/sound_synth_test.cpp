#include "tools/sounds/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& f, std::size_t at) {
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
  ASSERT_EQ(wave.size(), 44 + n);
  EXPECT_EQ(Tag(wave, 0), "RIFF");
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

double Full(std::uint8_t v) {
  return (v - 128) / 128.0;
}

// Loudest sample and RMS of samples [first, last).
struct Level {
  double peak = 0, rms = 0;
};
Level Measure(const std::vector<std::uint8_t>& s, std::size_t first, std::size_t last) {
  Level level;
  for (std::size_t i = first; i < last; ++i) {
    level.peak = std::max(level.peak, std::abs(Full(s[i])));
    level.rms += Full(s[i]) * Full(s[i]);
  }
  level.rms = std::sqrt(level.rms / static_cast<double>(last - first));
  return level;
}
std::size_t At(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * 22050));
}

// Share of a Hann-windowed stretch's energy that lies between two frequencies.
double BandShare(const std::vector<std::uint8_t>& s, double from, double lowHz, double highHz,
                 int kFrame = 2048) {
  const auto first = static_cast<std::size_t>(from * 22050);
  std::vector<double> x(kFrame);
  for (int i = 0; i < kFrame; ++i)
    x[i] = Full(s[first + i]) * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kFrame));
  double band = 0, total = 0;
  for (int k = 1; k < kFrame / 2; ++k) {
    double re = 0, im = 0;
    for (int i = 0; i < kFrame; ++i) {
      const double w = 2 * std::numbers::pi * k * i / kFrame;
      re += x[i] * std::cos(w);
      im += x[i] * std::sin(w);
    }
    const double power = re * re + im * im, hz = k * 22050.0 / kFrame;
    total += power;
    if (hz >= lowHz && hz < highHz) band += power;
  }
  return band / total;
}

// The gurgles settle: bubbles thin out and the water fades over the last 150 ms, so what is left
// at the very end is near silence rather than a gurgle cut short.
TEST(Gurgle, FadesOutInsteadOfStopping) {
  for (const char* name : {"SHORTGURGLE", "LONGGURGLE"}) {
    const auto s = sounds::Synthesise(name);
    const Level before = Measure(s, s.size() - At(0.25), s.size() - At(0.15));
    const Level end = Measure(s, s.size() - At(0.04), s.size());
    EXPECT_LT(end.peak, 0.08) << name;
    EXPECT_LT(end.rms, before.rms / 4) << name;
  }
}

// A scream, not a whistle: an "aah" vowel (energy at the second formant near 1.2 kHz as well as
// the first), breath noise up to the top of the band, loudest early, and no louder than the
// other effects (RMS 0.19 to 0.26).
TEST(ScreamGulp, IsABreathyVowelThatPeaksEarly) {
  const auto s = sounds::Synthesise("SCREAMGULP");
  EXPECT_GT(BandShare(s, 0.1, 550, 850), 0.3) << "first formant";
  EXPECT_GT(BandShare(s, 0.1, 1050, 1350), 0.05) << "second formant";
  EXPECT_GT(BandShare(s, 0.1, 5000, 11025), 2e-4) << "breath";
  const double rms = Measure(s, 0, s.size()).rms;
  EXPECT_GT(rms, 0.2);
  EXPECT_LT(rms, 0.31);
  const double early = Measure(s, At(0.03), At(0.15)).rms, late = Measure(s, At(0.35), At(0.47)).rms;
  EXPECT_GT(early, 1.4 * late);
}

// The pop is a burst, not a click: a good part of its energy is the low thump of its body.
TEST(Pop, HasALowBody) {
  const auto s = sounds::Synthesise("POP");
  EXPECT_GT(BandShare(s, 0, 60, 300, static_cast<int>(s.size())), 0.15);
}

// The pitch of 20 ms from `from` between 250 and 1100 Hz, by autocorrelation: the shortest
// period that repeats nearly as well as the best one, so a harmonic is not taken for it.
double Pitch(const std::vector<std::uint8_t>& s, double from) {
  const std::size_t first = At(from), n = At(0.02);
  std::vector<double> r;
  const int shortest = 22050 / 1100, longest = 22050 / 250;
  for (int lag = shortest; lag <= longest; ++lag) {
    double sum = 0, energy = 0;
    for (std::size_t i = first; i < first + n; ++i) {
      sum += Full(s[i]) * Full(s[i + lag]);
      energy += Full(s[i]) * Full(s[i]);
    }
    r.push_back(sum / energy);
  }
  const double best = *std::max_element(r.begin(), r.end());
  const auto lag = std::find_if(r.begin(), r.end(), [&](double v) { return v >= 0.9 * best; }) - r.begin();
  return 22050.0 / static_cast<double>(shortest + lag);
}

// The scream rises about an octave and falls back while the jaws close; the swallow, a low
// thump, lands 0.2 to 0.25 s in, on the hunter's gulp, and not before.
TEST(ScreamGulp, RisesAnOctaveFallsAndIsSwallowedOnTheGulp) {
  const auto s = sounds::Synthesise("SCREAMGULP");
  const double start = Pitch(s, 0.01), top = Pitch(s, 0.065), end = Pitch(s, 0.175);
  EXPECT_GT(top / start, 1.6) << start << " Hz to " << top << " Hz";
  EXPECT_LT(top / start, 2.3) << start << " Hz to " << top << " Hz";
  EXPECT_GT(top / end, 1.5) << top << " Hz back to " << end << " Hz";
  EXPECT_LT(BandShare(s, 0.12, 20, 300, 1024), 0.1) << "no thump during the scream";
  EXPECT_GT(BandShare(s, 0.2, 20, 300, 1024), 0.5) << "the swallow";
  const double scream = Measure(s, At(0.05), At(0.19)).rms, swallow = Measure(s, At(0.2), At(0.25)).rms;
  EXPECT_GT(swallow, scream) << "the gulp cuts the scream off";
}

}  // namespace
