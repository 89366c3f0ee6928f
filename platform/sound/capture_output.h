// The headless output: records each sound with its start time and cuts it at the moment,
// by timeGetTime, that another sound or a stop ends it.
#pragma once

#include <vector>

#include "platform/sound.h"
#include "platform/sound/output_device.h"

namespace platform::sound {

std::vector<CapturedSound>& CaptureLog();

class CaptureOutput final : public OutputDevice {
 public:
  OutputFormat Format() const override { return OutputFormat{AUDIO_S16SYS, 1, kCaptureRate}; }
  void Play(std::vector<std::uint8_t> samples) override;
  void Stop() override;
  bool Playing() const override;
  void WaitUntilDone() override {}  // the clock is the test's, not ours to wait for
};

}  // namespace platform::sound
