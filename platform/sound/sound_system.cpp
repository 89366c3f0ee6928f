// sndPlaySound on the running driver's output.
#include "platform/sound.h"
#include "platform/sound/output_device.h"
#include "platform/sound/wave_format.h"

namespace platform::sound {

void Shutdown() {
  CurrentOutput().Close();
}

bool Playing() {
  return CurrentOutput().Playing();
}

}  // namespace platform::sound

BOOL WINAPI sndPlaySound(LPCSTR sound, UINT flags) {
  using namespace platform::sound;
  if (sound == nullptr) {
    CurrentOutput().Stop();
    return TRUE;
  }
  if ((flags & SND_MEMORY) == 0 || (flags & SND_LOOP) != 0) return FALSE;
  // Windows gives a memory sound no length: the RIFF header's own size bounds the walk.
  const auto* image = reinterpret_cast<const std::uint8_t*>(sound);
  std::optional<WaveImage> wave = ParseWave({image, RiffImageSize(image)});
  if (!wave) return FALSE;
  OutputDevice& output = CurrentOutput();
  if ((flags & SND_NOSTOP) != 0 && output.Playing()) return FALSE;
  if (!output.Play(*wave)) return FALSE;
  if ((flags & SND_ASYNC) == 0) output.WaitUntilDone();
  return TRUE;
}
