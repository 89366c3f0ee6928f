// The system's audio device through SDL. The device is opened for a sound and closed again
// once it has played silence for a while: an open device keeps a thread of SDL's feeding it
// many times a second, even with nothing to play.
#pragma once

#include <SDL.h>

#include <atomic>
#include <optional>

#include "platform/drivers/sdl/sound_mixer.h"
#include "platform/sound/output_device.h"
#include "platform/sound/sample_conversion.h"

namespace platform::sound {

class SdlSoundOutput final : public OutputDevice {
 public:
  // How long the device plays silence before it is closed.
  static constexpr int kIdleMs = 1000;

  SdlSoundOutput();
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  // Opens the device when it is closed. A machine without a usable device plays nothing
  // (false) until Close, without trying again for every sound.
  bool Play(const WaveImage& wave) override;
  // Fades out the sound playing.
  void Stop() override;
  bool Playing() const override;
  void WaitUntilDone() override;
  // Fades out the sound playing, lets the device play the fade, and closes it.
  void Close() override;

  // Closes the device once it has been silent for kIdleMs. The owner calls this from its
  // event loop. When the time has come the device's thread makes WakeDescriptor() readable,
  // for a loop asleep on descriptors, and posts `wakeEvent` (an SDL event type, 0 for none),
  // for a loop asleep in SDL's event wait.
  void CloseIfIdle();
  void SetWakeEvent(Uint32 wakeEvent) { wakeEvent_ = wakeEvent; }
  int WakeDescriptor() const { return wakePipe_[0]; }
  // Reads what made WakeDescriptor() readable.
  void DrainWake();
  bool DeviceOpen() const { return device_ != 0; }

 private:
  bool OpenDevice();
  void CloseDevice();
  static void Feed(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  bool audioStarted_ = false;  // SDL's audio subsystem, kept between devices
  bool unavailable_ = false;
  OutputFormat format_;
  std::size_t idleFrames_ = 0;       // silence that closes the device, in frames
  std::size_t bufferFrames_ = 0;     // the device's buffer, in frames
  std::optional<SoundMixer> mixer_;  // used under the device's lock once it runs
  std::atomic<bool> idle_ = false;
  Uint32 wakeEvent_ = 0;
  int wakePipe_[2] = {-1, -1};  // the device's thread writes [1]
};

}  // namespace platform::sound
