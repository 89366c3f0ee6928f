// The saver's four sound effects, synthesised: 8-bit mono PCM at 22050 samples per second, each
// of a fixed length, as complete RIFF WAVE files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 22050;

struct SoundEffect {
  std::string_view resourceName;  // "POP"
  std::string_view fileName;      // "pop.wav"
  std::size_t samples;            // the data chunk's length in bytes
};

// POP, SHORTGURGLE, LONGGURGLE, SCREAMGULP.
std::span<const SoundEffect> Effects();

// The unsigned 8-bit samples of one effect, centred on 128; empty for an unknown name.
std::vector<std::uint8_t> Synthesise(std::string_view resourceName);

// A RIFF WAVE file: "fmt " chunk (PCM, mono, kSampleRate, 8 bits), then the "data" chunk.
std::vector<std::uint8_t> WaveFile(std::span<const std::uint8_t> samples);

}  // namespace sounds
