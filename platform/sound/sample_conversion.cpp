#include "platform/sound/sample_conversion.h"

#include <climits>
#include <cstring>

namespace platform::sound {
namespace {

// The samples as signed 16-bit values of the machine's byte order, channels kept. Done here
// rather than by SDL, whose float path is off by one step: the usual 22050 Hz mono sounds then
// reach a 16-bit mono output exactly as they were recorded.
std::vector<std::uint8_t> ToSigned16(const WaveImage& wave) {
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
  std::vector<std::uint8_t> bytes(values.size() * sizeof(std::int16_t));
  if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());  // empty data: no buffers
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ConvertSamples(const WaveImage& wave, const OutputFormat& target) {
  std::vector<std::uint8_t> samples = ToSigned16(wave);
  if (samples.empty()) return samples;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(wave.channels), wave.rate,
                                target.format, static_cast<Uint8>(target.channels), target.rate);
  if (built < 0) return std::nullopt;
  if (built == 0) return samples;
  if (samples.size() > static_cast<std::size_t>(INT_MAX / cvt.len_mult)) return std::nullopt;
  cvt.len = static_cast<int>(samples.size());
  samples.resize(samples.size() * static_cast<std::size_t>(cvt.len_mult));
  cvt.buf = samples.data();
  if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  samples.resize(static_cast<std::size_t>(cvt.len_cvt));
  return samples;
}

}  // namespace platform::sound
