#include "platform/sound/sample_conversion.h"

#include <SDL.h>

#include <climits>

namespace platform::sound {
namespace {

// The samples as signed 16-bit values, channels kept. Done here rather than by SDL, whose
// float path is off by one step: the usual 22050 Hz mono sounds then reach a 16-bit mono
// output exactly as they were recorded.
std::vector<std::int16_t> ToSigned16(const WaveImage& wave) {
  std::vector<std::int16_t> values;
  if (wave.bitsPerSample == 8) {
    values.reserve(wave.samples.size());
    for (std::uint8_t s : wave.samples) values.push_back(static_cast<std::int16_t>((s - 128) * 256));
  } else {
    values.reserve(wave.samples.size() / 2);
    for (std::size_t i = 0; i + 1 < wave.samples.size(); i += 2) {
      values.push_back(static_cast<std::int16_t>(wave.samples[i] | (wave.samples[i + 1] << 8)));
    }
  }
  return values;
}

}  // namespace

std::optional<std::vector<std::int16_t>> ConvertSamples(const WaveImage& wave, const OutputFormat& target) {
  std::vector<std::int16_t> samples = ToSigned16(wave);
  if (samples.empty()) return samples;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(wave.channels), wave.rate,
                                AUDIO_S16SYS, static_cast<Uint8>(target.channels), target.rate);
  if (built < 0) return std::nullopt;
  if (built == 0) return samples;
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  if (bytes > static_cast<std::size_t>(INT_MAX / cvt.len_mult)) return std::nullopt;
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place and needs len_mult times the input's room; the result stays 16-bit.
  samples.resize((bytes * static_cast<std::size_t>(cvt.len_mult) + 1) / sizeof(std::int16_t));
  cvt.buf = reinterpret_cast<Uint8*>(samples.data());
  if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
  return samples;
}

}  // namespace platform::sound
