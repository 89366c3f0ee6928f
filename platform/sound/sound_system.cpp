// sndPlaySound and the choice of output.
#include <memory>

#include "platform/sound.h"
#include "platform/sound/capture_output.h"
#include "platform/sound/sdl_output.h"
#include "platform/sound/wave_format.h"

namespace platform::sound {
namespace {

struct SoundSystem {
  bool capture = true;  // until a backend with a real device selects it
  bool deviceUnavailable = false;  // opening failed once: stay silent until UseDevice/Shutdown
  std::unique_ptr<OutputDevice> output;
};

SoundSystem& System() {
  static SoundSystem system;
  return system;
}

OutputDevice* CurrentOutput() {
  SoundSystem& system = System();
  if (system.output == nullptr) {
    if (system.capture) {
      system.output = std::make_unique<CaptureOutput>();
    } else if (!system.deviceUnavailable) {
      system.output = SdlOutput::Open();
      system.deviceUnavailable = system.output == nullptr;
    }
  }
  return system.output.get();
}

}  // namespace

void UseDevice() {
  Shutdown();
  System().capture = false;
}

void UseCapture() {
  Shutdown();
  System().capture = true;
  CaptureLog().clear();
}

void Shutdown() {
  SoundSystem& system = System();
  if (system.output != nullptr) system.output->Stop();
  system.output.reset();
  system.deviceUnavailable = false;
}

bool Playing() {
  return System().output != nullptr && System().output->Playing();
}

const std::vector<CapturedSound>& CapturedAudio() {
  return CaptureLog();
}

}  // namespace platform::sound

BOOL WINAPI sndPlaySound(LPCSTR sound, UINT flags) {
  using namespace platform::sound;
  if (sound == nullptr) {
    if (System().output != nullptr) System().output->Stop();
    return TRUE;
  }
  if ((flags & SND_MEMORY) == 0 || (flags & SND_LOOP) != 0) return FALSE;
  // Windows gives a memory sound no length: the RIFF header's own size bounds the walk.
  const auto* image = reinterpret_cast<const std::uint8_t*>(sound);
  std::optional<WaveImage> wave = ParseWave({image, RiffImageSize(image)});
  if (!wave) return FALSE;
  OutputDevice* output = CurrentOutput();
  if (output == nullptr) return FALSE;
  if ((flags & SND_NOSTOP) != 0 && output->Playing()) return FALSE;
  std::optional<std::vector<std::uint8_t>> samples = ConvertSamples(*wave, output->Format());
  if (!samples) return FALSE;
  output->Play(std::move(*samples));
  if ((flags & SND_ASYNC) == 0) output->WaitUntilDone();
  return TRUE;
}
