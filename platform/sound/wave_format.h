// Reading a RIFF WAVE image: where its PCM samples are and how they are laid out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform::sound {

struct WaveImage {
  int channels = 0;                       // 1 or 2
  int rate = 0;                           // frames per second
  int bitsPerSample = 0;                  // 8 (unsigned) or 16 (signed, little-endian)
  std::span<const std::uint8_t> samples;  // whole frames only
};

// Walks the RIFF chunks of `image` (never beyond it, nor beyond the RIFF size) for the first
// "fmt " and "data" chunks. Nothing when the image is not an uncompressed PCM WAVE this
// system plays.
std::optional<WaveImage> ParseWave(std::span<const std::uint8_t> image);

// The number of bytes a RIFF image claims to hold, from its first 8 bytes (0 if not RIFF):
// what a caller that has only a pointer may hand to ParseWave.
std::size_t RiffImageSize(const std::uint8_t* header);

}  // namespace platform::sound
