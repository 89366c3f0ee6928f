/*
 * Keeps played sounds in a log in place of a device and works out from the clock how much of the
 * newest one has been heard. Play ends the previous sound through Stop before it appends, so the
 * log's last entry is the one Playing and Stop look at.
 */
#include "platform/sound/capture_output.h"

#include <cstring>

#include "platform/clock.h"

namespace platform::sound {
namespace {

// Samples of a sound started at `start` that have been heard by now.
std::size_t HeardSamples(DWORD start) {
  // The unsigned difference stays right when the millisecond counter wraps.
  DWORD elapsed = timeGetTime() - start;
  return static_cast<std::size_t>(std::uint64_t{elapsed} * kCaptureRate / 1000);
}

}  // namespace

std::vector<CapturedSound>& CaptureLog() {
  static std::vector<CapturedSound> log;
  return log;
}

void CaptureOutput::Play(std::vector<std::uint8_t> samples) {
  Stop();
  CapturedSound sound;
  sound.startTime = timeGetTime();
  sound.samples.resize(samples.size() / sizeof(std::int16_t));
  std::memcpy(sound.samples.data(), samples.data(), sound.samples.size() * sizeof(std::int16_t));
  auto& log = CaptureLog();
  // Makes room for the entry about to be added.
  if (log.size() >= kCapturedSoundsKept) log.erase(log.begin(), log.end() - (kCapturedSoundsKept - 1));
  log.push_back(std::move(sound));
}

void CaptureOutput::Stop() {
  // A sound that ran to its end keeps its samples and is not marked as cut off.
  if (!Playing()) return;
  CapturedSound& sound = CaptureLog().back();
  sound.samples.resize(HeardSamples(sound.startTime));
  sound.cutOff = true;
}

bool CaptureOutput::Playing() const {
  const auto& log = CaptureLog();
  return !log.empty() && !log.back().cutOff && HeardSamples(log.back().startTime) < log.back().samples.size();
}

}  // namespace platform::sound
