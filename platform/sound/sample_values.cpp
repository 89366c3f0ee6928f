/*
 * Decodes 8-bit or little-endian 16-bit sample bytes into signed 16-bit values.
 */
#include "platform/sound/sample_conversion.h"

namespace platform::sound {

std::vector<std::int16_t> SignedSamples(const WaveImage& wave) {
  std::vector<std::int16_t> values;
  if (wave.bitsPerSample == 8) {
    values.reserve(wave.samples.size());
    // Silence, 128, becomes 0; 0 becomes -32768 and 255 becomes 32512.
    for (std::uint8_t s : wave.samples) values.push_back(static_cast<std::int16_t>((s - 128) * 256));
  } else {
    values.reserve(wave.samples.size() / 2);
    // An odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < wave.samples.size(); i += 2) {
      values.push_back(static_cast<std::int16_t>(wave.samples[i] | (wave.samples[i + 1] << 8)));
    }
  }
  return values;
}

}  // namespace platform::sound
