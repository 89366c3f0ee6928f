/*
 * Keeps a log of sounds and works out from the clock how much of the newest has been heard; only
 * that last entry can still be playing.
 */
#include "platform/drivers/headless/capture_output.h"

#include "platform/sound/sample_conversion.h"

namespace platform::sound {

using headless::kCaptureRate;

std::size_t CaptureOutput::HeardSamples(DWORD start) const {
  DWORD elapsed = *clock_ - start;
  // Widened to 64 bits, because the product would overflow 32 bits after about 195 seconds.
  return static_cast<std::size_t>(std::uint64_t{elapsed} * kCaptureRate / 1000);
}

bool CaptureOutput::Play(const WaveImage& wave) {
  std::optional<std::vector<std::int16_t>> samples = ConvertSamples(wave, OutputFormat{1, kCaptureRate});
  if (!samples) return false;
  // Must come before the new entry is added, since it cuts the log's last one.
  Stop();
  headless::CapturedSound sound;
  sound.startTime = *clock_;
  sound.samples = std::move(*samples);
  if (log_.size() >= headless::kCapturedSoundsKept)
    log_.erase(log_.begin(), log_.end() - (headless::kCapturedSoundsKept - 1));
  log_.push_back(std::move(sound));
  return true;
}

void CaptureOutput::Stop() {
  if (!Playing()) return;
  headless::CapturedSound& sound = log_.back();
  // Only ever shortens, because Playing() has just found fewer samples heard than stored.
  sound.samples.resize(HeardSamples(sound.startTime));
  sound.cutOff = true;
}

bool CaptureOutput::Playing() const {
  return !log_.empty() && !log_.back().cutOff &&
         HeardSamples(log_.back().startTime) < log_.back().samples.size();
}

}  // namespace platform::sound
