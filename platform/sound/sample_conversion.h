// Turning a WAVE image's samples into the format an output plays: signed 16-bit samples of
// the machine's byte order, channels interleaved.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sound/wave_format.h"

namespace platform::sound {

struct OutputFormat {
  int channels = 1;
  int rate = 22050;
};

// The samples as signed 16-bit values, channels kept. Done here rather than by SDL, whose
// float path is off by one step: the usual 22050 Hz mono sounds then reach a 16-bit mono
// output exactly as they were recorded.
std::vector<std::int16_t> SignedSamples(const WaveImage& wave);

// The samples resampled and remixed into `target`; nothing when they cannot be converted.
// Converting to the image's own rate and channels keeps every value exactly.
std::optional<std::vector<std::int16_t>> ConvertSamples(const WaveImage& wave, const OutputFormat& target);

}  // namespace platform::sound
