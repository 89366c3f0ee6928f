#include "tools/sounds/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sounds {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;
// Peaks stay a few steps inside 1..255 so nothing ever sits on the rails.
constexpr double kPeak = 119.0;
constexpr double kFadeSeconds = 0.002;

constexpr std::array<SoundEffect, 4> kEffects{{
    {"POP", "pop.wav", 484},
    {"SHORTGURGLE", "shortgurgle.wav", 9472},
    {"LONGGURGLE", "longgurgle.wav", 47356},
    {"SCREAMGULP", "screamgulp.wav", 16756},
}};

// Our own generator, so every build gives the same bytes whatever the standard library.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Uniform() {  // 0 to 1
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / static_cast<double>(1u << 24);
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  std::uint32_t state_;
};

using Signal = std::vector<double>;

// A bubble's note: a damped sine whose pitch climbs as the bubble rises and shrinks. `attack`
// is how long it takes to speak: a bubble near the surface speaks at once, a deep one softly.
void AddBlip(Signal& s, double start, double length, double frequency, double rise, double gain,
             double attack = 0.002) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
    const double t = i * kDt;
    const double onset = std::min(1.0, t / attack);
    const double decay = std::exp(-4.0 * t / length);
    phase += kTwoPi * frequency * (1 + rise * t / length) * kDt;
    s[first + i] += gain * onset * decay * std::sin(phase);
  }
}

// Low water rumble: noise through two one-pole low-passes.
void AddRumble(Signal& s, Noise& noise, double gain) {
  double a = 0, b = 0;
  for (double& v : s) {
    a += 0.08 * (noise.Between(-1, 1) - a);
    b += 0.08 * (a - b);
    v += gain * b;
  }
}

// The blowfish bursting: a crack of noise, a quick falling ring of the skin, and under both
// the low body of the burst, a thump that carries through the whole pop.
Signal Pop() {
  Signal s(kEffects[0].samples);
  Noise noise(17);
  double phase = 0, lowPhase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i * kDt;
    const double frequency = 380 + 1500 * std::exp(-t / 0.004);
    phase += kTwoPi * frequency * kDt;
    lowPhase += kTwoPi * (120 + 110 * std::exp(-t / 0.006)) * kDt;
    const double ring = std::sin(phase) * std::exp(-t / 0.007);
    const double thump = std::sin(lowPhase) * std::min(1.0, t / 0.0015) * std::exp(-t / 0.014);
    const double crack = noise.Between(-1, 1) * std::exp(-t / 0.0015);
    s[i] = ring + 0.9 * thump + 0.6 * crack;
  }
  return s;
}

// Bubbles rising in bursts: the gaps between them follow a slow swell so the gurgle breathes,
// and no two bubbles are alike. A bubble's size sets its note (big ones low, ringing longer and
// louder, and rarer than small ones); its depth how it speaks (deep ones quieter and soft, with
// little chirp; near the surface sharp, with the tick of breaking through). Over its last third
// the bubbles thin out and everything fades over kTailSeconds, so the water settles instead of
// stopping.
constexpr double kTailSeconds = 0.15;

Signal Gurgle(std::size_t samples, std::uint32_t seed, int blips) {
  Signal s(samples);
  Noise noise(seed);
  const double seconds = static_cast<double>(samples) / kSampleRate;
  const double meanGap = (seconds - 0.08) / blips;
  const double swellPhase = noise.Uniform();
  for (double at = noise.Between(0, 0.5) * meanGap; at < seconds - 0.08;) {
    const double late = std::max(0.0, (at / seconds - 0.65) / 0.35);
    const double size = std::pow(noise.Uniform(), 1.8);  // 0 tiny to 1 big
    const double depth = noise.Uniform();
    const double frequency = 1050 / (1 + 3.2 * size) * noise.Between(0.9, 1.1);
    const double length = 0.025 + 0.09 * size;
    const double rise = (0.3 + 1.1 * (1 - depth)) * noise.Between(0.7, 1.2);
    const double gain = (0.45 + 0.55 * size) * (1 - 0.55 * depth) * (1 - 0.4 * late);
    if (noise.Uniform() >= 0.7 * late) {
      AddBlip(s, at, length, frequency, rise, gain, 0.001 + 0.012 * depth);
      if (depth < 0.3) {  // breaking the surface
        const auto first = static_cast<std::size_t>(at * kSampleRate);
        for (std::size_t i = 0; i < 40 && first + i < s.size(); ++i)
          s[first + i] += 0.25 * gain * noise.Between(-1, 1) * std::exp(-static_cast<double>(i) / 10);
      }
    }
    // Bursts and lulls: gaps shorter where the swell is high, drawn at random around that.
    const double swell = 0.5 + 0.5 * std::sin(kTwoPi * (at / 0.55 + swellPhase));
    at += meanGap * (0.35 + 1.3 * (1 - swell)) * -std::log(std::max(1e-3, noise.Uniform()));
  }
  AddRumble(s, noise, 0.9);
  const auto tail = std::min(s.size(), static_cast<std::size_t>(kTailSeconds * kSampleRate));
  for (std::size_t i = 0; i < tail; ++i)
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / tail);
  return s;
}

// A two-pole band-pass with unit gain at its centre: one resonance of the vocal tract.
class Resonator {
 public:
  Resonator(double centre, double bandwidth) {
    const double w = kTwoPi * centre * kDt;
    const double alpha = std::sin(w) * bandwidth / (2 * centre);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  double operator()(double x) {
    const double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// How strongly the open "aah" vowel passes a harmonic at `frequency`: peaks at the first two
// formants (which rise a little as the mouth opens) and a weaker third, over a small floor.
double Vowel(double frequency, double opening) {
  struct Formant {
    double centre, bandwidth, gain;
  };
  const std::array<Formant, 3> formants{{
      {620 + 100 * opening, 220, 1.0},
      {1080 + 140 * opening, 200, 0.8},
      {2700, 320, 0.25},
  }};
  double gain = 0.04;
  for (const Formant& f : formants) {
    const double x = (frequency - f.centre) / (f.bandwidth / 2);
    gain += f.gain / (1 + x * x);
  }
  return gain;
}

// One voice through the "aah" vowel: harmonics of f0 weighted by the formants, a rasp that
// flutters the level a few dozen times a second, and breath noise through the vowel's
// resonances.
class Voice {
 public:
  explicit Voice(std::uint32_t seed) : noise_(seed) {}
  // The next sample at pitch f0, the mouth `opening` from 0 (closing) to 1 (wide).
  double operator()(double t, double f0, double opening, double breath) {
    wander_ += 0.002 * (noise_.Between(-1, 1) - wander_);
    const double f = f0 * (1 + 0.03 * std::sin(kTwoPi * 5.5 * t) + 0.5 * wander_);
    phase_ += kTwoPi * f * kDt;
    double voice = 0;
    for (int h = 1; h * f < 5000; ++h) voice += Vowel(h * f, opening) / h * std::sin(h * phase_);
    const double rasp = 1 - 0.3 * (0.5 + 0.5 * std::sin(kTwoPi * 63 * t + 2.1 * std::sin(kTwoPi * 9 * t)));
    const double white = noise_.Between(-1, 1);
    const double air = breath1_(white) + 0.8 * breath2_(white) + 0.15 * hiss_(white);
    return rasp * voice + breath * air;
  }

 private:
  Noise noise_;
  Resonator breath1_{720, 220}, breath2_{1200, 260}, hiss_{3800, 2500};
  double phase_ = 0, wander_ = 0;
};

double SmoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// A cartoon "eeyAAAH!" cut off by a gulp: the prey's voice leaps an octave and sags back while
// the jaws close, the swallow lands 0.2 to 0.25 s in, as the hunter gulps, and the scream goes
// on, muffled inside, until a last swallowed bubble.
Signal ScreamGulp() {
  Signal s(kEffects[3].samples);
  constexpr double kGulp = 0.205;     // the jaws shut on the scream
  constexpr double kMuffled = 0.245;  // the voice again, from inside
  constexpr double kEnd = 0.62;
  Voice voice(303);
  double low1 = 0, low2 = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i * kDt;
    if (t >= kEnd) break;
    if (t < kGulp) {
      // Up an octave in 70 ms, then back down over the rest of the bite.
      const double octaves = SmoothStep(t / 0.07) - 1.05 * SmoothStep((t - 0.07) / 0.13);
      const double f0 = 430 * std::exp2(octaves);
      const double level = std::min(1.0, t / 0.015) * (1 - 0.25 * SmoothStep((t - 0.07) / 0.13)) *
                           std::min(1.0, (kGulp - t) / 0.008);
      s[i] = level * voice(t, f0, std::min(1.0, t / 0.06), 0.4 + 0.6 * std::exp(-t / 0.05));
    } else {
      // Inside the hunter: lower, sobbing in pulses, and dulled by two low-passes.
      const double u = t - kGulp;
      const double f0 = 380 - 120 * u;
      const double v = voice(t, f0, 0.4, 0.2);
      low1 += 0.12 * (v - low1);
      low2 += 0.12 * (low1 - low2);
      if (t < kMuffled) continue;
      const double sob = 0.6 + 0.4 * std::sin(kTwoPi * 7 * (t - kMuffled) - 1.2);
      const double level = std::min(1.0, (t - kMuffled) / 0.03) * std::min(1.0, (kEnd - t) / 0.12);
      s[i] = 2.0 * level * sob * low2;
    }
  }
  // The swallow: a low thump dropping in pitch as the jaws shut, and the glug of the meal going
  // down on it.
  constexpr double kThump = 1.3;
  const auto thumpStart = static_cast<std::size_t>(kGulp * kSampleRate);
  double phase = 0;
  for (std::size_t i = thumpStart; i < s.size(); ++i) {
    const double t = (i - thumpStart) * kDt;
    phase += kTwoPi * (80 + 260 * std::exp(-t / 0.03)) * kDt;
    s[i] += kThump * std::min(1.0, t / 0.003) * std::exp(-t / 0.045) * std::sin(phase);
  }
  AddBlip(s, 0.222, 0.05, 300, 0.8, kThump * 0.5);
  AddBlip(s, 0.64, 0.07, 420, 0.9, 0.4);
  return s;
}

// Fades both ends to silence (no clicks), then scales the loudest sample to kPeak.
std::vector<std::uint8_t> ToPcm(Signal s) {
  const auto fade = static_cast<std::size_t>(kFadeSeconds * kSampleRate);
  for (std::size_t i = 0; i < fade && i < s.size(); ++i) {
    const double g = 0.5 - 0.5 * std::cos(std::numbers::pi * i / fade);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  // Remove any offset the shapes left, then restore the silent ends.
  double mean = 0;
  for (double v : s) mean += v;
  mean /= static_cast<double>(s.size());
  double peak = 1e-9;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double edge = std::min<std::size_t>(i, s.size() - 1 - i);
    s[i] -= mean * std::min(1.0, static_cast<double>(edge) / static_cast<double>(fade));
    peak = std::max(peak, std::abs(s[i]));
  }
  std::vector<std::uint8_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    pcm[i] = static_cast<std::uint8_t>(std::clamp(128 + std::lround(s[i] / peak * kPeak), 1l, 255l));
  return pcm;
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::span<const SoundEffect> Effects() {
  return kEffects;
}

std::vector<std::uint8_t> Synthesise(std::string_view resourceName) {
  if (resourceName == "POP") return ToPcm(Pop());
  if (resourceName == "SHORTGURGLE") return ToPcm(Gurgle(kEffects[1].samples, 101, 9));
  if (resourceName == "LONGGURGLE") return ToPcm(Gurgle(kEffects[2].samples, 202, 44));
  if (resourceName == "SCREAMGULP") return ToPcm(ScreamGulp());
  return {};
}

std::vector<std::uint8_t> WaveFile(std::span<const std::uint8_t> samples) {
  const auto length = static_cast<std::uint32_t>(samples.size());
  const std::uint32_t pad = length & 1;  // chunks are word-aligned
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, 4 + 24 + 8 + length + pad);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  Put32(out, kSampleRate);  // bytes per second
  Put16(out, 1);            // block align
  Put16(out, 8);            // bits per sample
  PutTag(out, "data");
  Put32(out, length);
  out.insert(out.end(), samples.begin(), samples.end());
  if (pad) out.push_back(128);
  return out;
}

}  // namespace sounds
