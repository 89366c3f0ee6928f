// Where sounds go: each driver hands out its own (platform/backend/driver.h), the system's
// audio device on a display, a capture on the headless driver.
#pragma once

#include "platform/sound/wave_format.h"

namespace platform::sound {

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  // Cuts off whatever plays and starts this sound. False when it cannot be played: no device,
  // or samples the output cannot convert.
  virtual bool Play(const WaveImage& wave) = 0;
  virtual void Stop() = 0;
  // Whether a sound is still being heard.
  virtual bool Playing() const = 0;
  virtual void WaitUntilDone() = 0;
  // Stops the sound and lets go of the device; the next sound opens it again.
  virtual void Close() { Stop(); }
};

// The running driver's output. Defined where the driver is chosen (platform/backend), so
// that sound never includes the drivers that implement its devices.
OutputDevice& CurrentOutput();

}  // namespace platform::sound
