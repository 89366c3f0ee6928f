// The system's audio device through SDL's audio queue.
#pragma once

#include <memory>

#include "platform/sound/output_device.h"

namespace platform::sound {

class SdlOutput final : public OutputDevice {
 public:
  // Nothing when the machine has no usable audio device.
  static std::unique_ptr<SdlOutput> Open();
  SdlOutput(SDL_AudioDeviceID device, OutputFormat format) : device_(device), format_(format) {}
  ~SdlOutput() override;
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;

  OutputFormat Format() const override { return format_; }
  void Play(std::vector<std::uint8_t> samples) override;
  void Stop() override;
  bool Playing() const override;
  void WaitUntilDone() override;

 private:
  SDL_AudioDeviceID device_;
  OutputFormat format_;
};

}  // namespace platform::sound
