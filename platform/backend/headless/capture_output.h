// The headless backend's sound output: records each sound with its start time and cuts it at
// the moment, by timeGetTime, that another sound or a stop ends it.
#pragma once

#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/sound/output_device.h"

namespace platform::sound {

class CaptureOutput final : public OutputDevice {
 public:
  bool Play(const WaveImage& wave) override;
  void Stop() override;
  bool Playing() const override;
  void WaitUntilDone() override {}  // the clock is the test's, not ours to wait for

  const std::vector<headless::CapturedSound>& Log() const { return log_; }
  void Forget() { log_.clear(); }

 private:
  std::vector<headless::CapturedSound> log_;
};

}  // namespace platform::sound
