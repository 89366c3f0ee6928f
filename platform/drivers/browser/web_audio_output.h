// Sounds through the page's Web Audio context, which the page opens on the user's first
// gesture (browsers allow no sound before one): silent until then. The mixer is the desktop's;
// it runs on the program's side without a thread of its own: each start or stop hands the
// browser the whole of what is to be heard from then on, and what was heard in between is read
// off the clock.
#pragma once

#include "platform/drivers/sdl/sound_mixer.h"
#include "platform/sound/output_device.h"

namespace platform::sound {

class WebAudioOutput final : public OutputDevice {
 public:
  // The program's sounds are 22050 Hz mono; the browser resamples to its device.
  static constexpr int kRate = 22050;

  // False for samples in another layout, which the page does not convert.
  bool Play(const WaveImage& wave) override;
  void Stop() override;
  bool Playing() const override;
  void WaitUntilDone() override;

 private:
  // Moves the mixer on by what has been heard since it last handed the browser its sound.
  void CatchUp() const;
  void Schedule();

  mutable SoundMixer mixer_{1, kRate};
  mutable double handedAt_ = 0;  // performance.now()
};

}  // namespace platform::sound
