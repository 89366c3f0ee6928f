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

// A bubble's note: a damped sine whose pitch climbs as the bubble rises and shrinks.
void AddBlip(Signal& s, double start, double length, double frequency, double rise, double gain) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
    const double t = i * kDt;
    const double attack = std::min(1.0, t / 0.002);
    const double decay = std::exp(-4.0 * t / length);
    phase += kTwoPi * frequency * (1 + rise * t / length) * kDt;
    s[first + i] += gain * attack * decay * std::sin(phase);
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

Signal Pop() {
  Signal s(kEffects[0].samples);
  Noise noise(17);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i * kDt;
    const double frequency = 380 + 1500 * std::exp(-t / 0.004);
    phase += kTwoPi * frequency * kDt;
    const double body = std::sin(phase) * std::exp(-t / 0.007);
    const double crack = noise.Between(-1, 1) * std::exp(-t / 0.0015);
    s[i] = body + 0.6 * crack;
  }
  return s;
}

// Bubbles rising in bursts: density follows a slow swell so the gurgle breathes. Over its last
// third the bubbles thin out and everything fades over kTailSeconds, so the water settles instead
// of stopping.
constexpr double kTailSeconds = 0.15;

Signal Gurgle(std::size_t samples, std::uint32_t seed, int blips) {
  Signal s(samples);
  Noise noise(seed);
  const double seconds = static_cast<double>(samples) / kSampleRate;
  for (int k = 0; k < blips; ++k) {
    const double at = (k + noise.Between(-0.4, 0.4)) * (seconds - 0.08) / blips;
    const double length = noise.Between(0.03, 0.09);
    const double frequency = noise.Between(260, 900);
    const double rise = noise.Between(0.4, 1.2);
    const double gain = noise.Between(0.5, 1.0);
    const double late = std::max(0.0, (at / seconds - 0.65) / 0.35);
    if (noise.Uniform() < 0.7 * late) continue;
    AddBlip(s, std::max(0.0, at), length, frequency, rise, (1 - 0.4 * late) * gain);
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

// A cartoon "aaAAH!": a rough, breathy voice through the vowel's formants, loudest just after it
// starts, then cut off by a deep gulp.
Signal ScreamGulp() {
  Signal s(kEffects[3].samples);
  Noise noise(303);
  const double screamEnd = 0.50;
  Resonator breath1(720, 220), breath2(1200, 260), hiss(3800, 2500);
  double phase = 0, wander = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = i * kDt;
    if (t >= screamEnd) break;
    // The pitch leaps up into the scream, then sags; vibrato and a random wander keep it human.
    const double contour = t < 0.08 ? 460 + 2250 * t : 640 - 120 * (t - 0.08);
    wander += 0.002 * (noise.Between(-1, 1) - wander);
    const double f0 = contour * (1 + 0.025 * std::sin(kTwoPi * 6.2 * t) + 0.6 * wander);
    phase += kTwoPi * f0 * kDt;
    const double opening = std::min(1.0, t / 0.12);
    double voice = 0;
    for (int h = 1; h * f0 < 5000; ++h) voice += Vowel(h * f0, opening) / h * std::sin(h * phase);
    // Roughness: the strained voice flutters in level a few dozen times a second.
    const double rasp = 1 - 0.35 * (0.5 + 0.5 * std::sin(kTwoPi * 63 * t + 2.1 * std::sin(kTwoPi * 9 * t)));
    const double white = noise.Between(-1, 1);
    const double air = breath1(white) + 0.8 * breath2(white) + 0.15 * hiss(white);
    // Loudest at about 80 ms, settling to about two thirds by the gulp.
    const double level =
        std::min(1.0, t / 0.03) * (t < 0.08 ? 1.0 : 0.6 + 0.4 * std::exp(-(t - 0.08) / 0.15));
    const double swell = std::min(1.0, (screamEnd - t) / 0.03);
    s[i] = swell * level * (rasp * voice + (0.4 + 0.6 * std::exp(-t / 0.05)) * air);
  }
  // The gulp: a low thump dropping in pitch, then one swallowed bubble, loud enough beside the
  // voice to end the scream with a thud.
  const double gulp = 1.15;
  const auto gulpStart = static_cast<std::size_t>(0.52 * kSampleRate);
  phase = 0;
  for (std::size_t i = gulpStart; i < s.size(); ++i) {
    const double t = (i - gulpStart) * kDt;
    phase += kTwoPi * (90 + 260 * std::exp(-t / 0.035)) * kDt;
    s[i] += gulp * std::min(1.0, t / 0.003) * std::exp(-t / 0.06) * std::sin(phase);
  }
  AddBlip(s, 0.63, 0.07, 420, 0.9, gulp * 0.45);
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
