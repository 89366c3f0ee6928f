// Where converted sounds go: the system's audio device or the capture of the headless backend.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sound/sample_conversion.h"

namespace platform::sound {

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  virtual OutputFormat Format() const = 0;
  // Cuts off whatever plays and starts these samples, given in Format().
  virtual void Play(std::vector<std::uint8_t> samples) = 0;
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
  virtual void WaitUntilDone() = 0;
};

}  // namespace platform::sound
