// Turning a WAVE image's samples into the format an output plays.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sound/wave_format.h"

namespace platform::sound {

struct OutputFormat {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 1;
  int rate = 22050;
};

// The samples resampled and remixed into `target`; nothing when SDL cannot convert them.
// Converting to 16-bit samples of the same rate and channels keeps every value exactly.
std::optional<std::vector<std::uint8_t>> ConvertSamples(const WaveImage& wave, const OutputFormat& target);

}  // namespace platform::sound
