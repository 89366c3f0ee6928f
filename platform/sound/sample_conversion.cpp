/*
 * Brings a WAVE image to an output's rate and channel count: SignedSamples first widens it to 16
 * bits, then SDL converts that buffer in place.
 */
#include "platform/sound/sample_conversion.h"

#include <SDL.h>

#include <climits>

namespace platform::sound {

std::optional<std::vector<std::int16_t>> ConvertSamples(const WaveImage& wave, const OutputFormat& target) {
  std::vector<std::int16_t> samples = SignedSamples(wave);
  if (samples.empty()) return samples;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(wave.channels), wave.rate,
                                AUDIO_S16SYS, static_cast<Uint8>(target.channels), target.rate);
  if (built < 0) return std::nullopt;
  if (built == 0) return samples;
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  // SDL's lengths are ints, so a size that would pass INT_MAX once expanded is refused before the
  // cast below.
  if (bytes > static_cast<std::size_t>(INT_MAX / cvt.len_mult)) return std::nullopt;
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place and needs len_mult times the input's room; the result stays 16-bit.
  samples.resize((bytes * static_cast<std::size_t>(cvt.len_mult) + 1) / sizeof(std::int16_t));
  cvt.buf = reinterpret_cast<Uint8*>(samples.data());
  if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  // Drops the spare room: a len_cvt of 4000 bytes leaves 2000 samples.
  samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
  return samples;
}

}  // namespace platform::sound
