// What the audio device plays, one sound at a time. A sound that is cut off (by the next one
// or a stop) does not end on the sample where it stood, which is heard as a click: its next
// few milliseconds fade out to silence under whatever starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::sound {

class SoundMixer {
 public:
  static constexpr int kFadeMs = 5;

  // Samples are interleaved frames of `channels` at `rate` frames per second.
  SoundMixer(int channels, int rate);

  // Cuts off the sound playing, fading it, and starts `samples` at once.
  void Start(std::vector<std::int16_t> samples);
  // Fades out the sound playing.
  void Stop();
  // The next out.size() samples to be heard; silence where nothing plays.
  void Fill(std::span<std::int16_t> out);
  // Whether a sound or the fade of one is still to be heard.
  bool Playing() const;
  // Frames of silence filled since the last sound and its fade ended.
  std::size_t SilentFrames() const { return silentFrames_; }

 private:
  // The fade of the sound playing from where it stands, added to what is left of an earlier fade.
  void CutOff();

  std::size_t channels_;
  std::size_t fadeFrames_;
  std::vector<std::int16_t> sound_;
  std::size_t position_ = 0;  // samples of sound_ already filled
  std::vector<std::int16_t> fade_;
  std::size_t fadePosition_ = 0;
  std::size_t silentFrames_ = 0;
};

}  // namespace platform::sound
