/*
 * Produces the device's samples by adding the current sound to a buffer of fading tails. Start and
 * Stop turn the rest of a sound into such a tail through CutOff; Fill then plays both buffers
 * forward and counts silence. Nothing here locks, so the owner must keep calls from different
 * threads apart, as SdlSoundOutput does with the device's lock.
 */
#include "platform/drivers/sdl/sound_mixer.h"

#include <algorithm>
#include <limits>

namespace platform::sound {
namespace {

std::int16_t Saturate(int value) {
  return static_cast<std::int16_t>(std::clamp(value, int{std::numeric_limits<std::int16_t>::min()},
                                              int{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

// The lower bounds keep channels_ and fadeFrames_ above zero, as both are divisors later. At 22050
// Hz a fade lasts 22050 * 5 / 1000 = 110 frames.
SoundMixer::SoundMixer(int channels, int rate)
    : channels_(static_cast<std::size_t>(std::max(channels, 1))),
      fadeFrames_(static_cast<std::size_t>(std::max(rate, 1000)) * kFadeMs / 1000) {}

void SoundMixer::Start(std::vector<std::int16_t> samples) {
  // Must come before the move, since it reads the old sound from position_ on.
  CutOff();
  sound_ = std::move(samples);
  position_ = 0;
}

void SoundMixer::Stop() {
  CutOff();
}

void SoundMixer::CutOff() {
  const std::size_t left = (sound_.size() - position_) / channels_;
  const std::size_t frames = std::min(left, fadeFrames_);
  // Long enough for the new fade and the rest of the old one, whichever is longer; the part
  // neither reaches stays zero.
  std::vector<std::int16_t> fade(std::max(frames * channels_, fade_.size() - fadePosition_));
  // The first frame keeps the level of the sample before it, the last one is nearly silent.
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const auto gain = static_cast<int>(fadeFrames_ - frame);
    for (std::size_t c = 0; c < channels_; ++c) {
      const std::size_t i = frame * channels_ + c;
      // The divisor is cast to int because an unsigned division would ruin negative samples. With
      // 110 fade frames, a sample of 11000 stays 11000 in frame 0 and becomes 100 in frame 109.
      fade[i] = static_cast<std::int16_t>(sound_[position_ + i] * gain / static_cast<int>(fadeFrames_));
    }
  }
  for (std::size_t i = 0; fadePosition_ + i < fade_.size(); ++i)
    fade[i] = Saturate(fade[i] + fade_[fadePosition_ + i]);
  fade_ = std::move(fade);
  fadePosition_ = 0;
  sound_.clear();
  position_ = 0;
}

void SoundMixer::Fill(std::span<std::int16_t> out) {
  bool heard = false;
  for (std::int16_t& sample : out) {
    int value = 0;
    if (position_ < sound_.size()) {
      value += sound_[position_++];
      heard = true;
    }
    if (fadePosition_ < fade_.size()) {
      value += fade_[fadePosition_++];
      heard = true;
    }
    sample = Saturate(value);
  }
  if (heard) {
    silentFrames_ = 0;
  } else {
    // Only blocks that took nothing from either buffer count, so a block in which a sound ends
    // adds no silence.
    silentFrames_ += out.size() / channels_;
  }
  if (position_ == sound_.size() && !sound_.empty()) {
    sound_.clear();
    position_ = 0;
  }
  if (fadePosition_ == fade_.size() && !fade_.empty()) {
    fade_.clear();
    fadePosition_ = 0;
  }
}

bool SoundMixer::Playing() const {
  return position_ < sound_.size() || fadePosition_ < fade_.size();
}

}  // namespace platform::sound
