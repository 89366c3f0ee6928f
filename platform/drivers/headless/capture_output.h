// The headless driver's sound output: records each sound with its start time and cuts it at
// the moment, by the driver's virtual clock, that another sound or a stop ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/output_device.h"
#include "platform/wintypes.h"

namespace platform::headless {

// The sounds played, as heard against the virtual clock.
constexpr int kCaptureRate = 22050;  // captured samples per second, mono
struct CapturedSound {
  DWORD startTime = 0;                // timeGetTime when the sound started
  std::vector<std::int16_t> samples;  // what is heard: the whole sound, or up to its cut-off
  bool cutOff = false;                // ended early by another sound, a stop or a shutdown
};
// The capture keeps the latest kCapturedSoundsKept sounds, so that a long headless run does
// not keep every sound it ever played.
constexpr std::size_t kCapturedSoundsKept = 256;

}  // namespace platform::headless

namespace platform::sound {

class CaptureOutput final : public OutputDevice {
 public:
  // `clock`: the driver's virtual clock, which outlives this output.
  explicit CaptureOutput(const DWORD* clock) : clock_(clock) {}

  bool Play(const WaveImage& wave) override;
  void Stop() override;
  bool Playing() const override;
  void WaitUntilDone() override {}  // the clock is the test's, not ours to wait for

  const std::vector<headless::CapturedSound>& Log() const { return log_; }
  void Forget() { log_.clear(); }

 private:
  // Samples of a sound started at `start` that have been heard by now.
  std::size_t HeardSamples(DWORD start) const;

  const DWORD* clock_;
  std::vector<headless::CapturedSound> log_;
};

}  // namespace platform::sound
