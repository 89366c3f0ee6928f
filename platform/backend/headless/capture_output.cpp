/*
 * Logs sounds instead of playing them, and works out how much of one has been heard from the time
 * elapsed on timeGetTime. Only the last entry can still be playing, so Stop and Playing look at no
 * other.
 */
#include "platform/backend/headless/capture_output.h"

#include "platform/backend/sdl/sample_conversion.h"
#include "platform/clock.h"

namespace platform::sound {
namespace {

using headless::kCaptureRate;

// Samples of a sound started at `start` that have been heard by now.
std::size_t HeardSamples(DWORD start) {
  // The unsigned difference survives a clock wrap, and the 64-bit product is needed from about 195
  // seconds on. 500 ms give 11025 samples.
  DWORD elapsed = timeGetTime() - start;
  return static_cast<std::size_t>(std::uint64_t{elapsed} * kCaptureRate / 1000);
}

}  // namespace

bool CaptureOutput::Play(const WaveImage& wave) {
  // Converted before Stop, so a wave that cannot be converted leaves the current sound playing.
  std::optional<std::vector<std::int16_t>> samples = ConvertSamples(wave, OutputFormat{1, kCaptureRate});
  if (!samples) return false;
  Stop();
  headless::CapturedSound sound;
  sound.startTime = timeGetTime();
  sound.samples = std::move(*samples);
  if (log_.size() >= headless::kCapturedSoundsKept)
    log_.erase(log_.begin(), log_.end() - (headless::kCapturedSoundsKept - 1));
  log_.push_back(std::move(sound));
  return true;
}

void CaptureOutput::Stop() {
  if (!Playing()) return;
  headless::CapturedSound& sound = log_.back();
  sound.samples.resize(HeardSamples(sound.startTime));
  sound.cutOff = true;
}

bool CaptureOutput::Playing() const {
  return !log_.empty() && !log_.back().cutOff &&
         HeardSamples(log_.back().startTime) < log_.back().samples.size();
}

}  // namespace platform::sound
