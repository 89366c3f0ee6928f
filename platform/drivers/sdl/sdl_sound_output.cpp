#include "platform/drivers/sdl/sdl_sound_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <span>

#include "platform/drivers/sdl/library_noise.h"

namespace platform::sound {
namespace {

// While the device's lock is held its thread does not run the mixer.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Longest wait for a fade to be played out before the device closes.
constexpr Uint32 kCloseWaitMs = 200;

}  // namespace

SdlSoundOutput::SdlSoundOutput() {
  if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe_[0] = wakePipe_[1] = -1;
}

SdlSoundOutput::~SdlSoundOutput() {
  CloseDevice();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  for (int fd : wakePipe_)
    if (fd >= 0) close(fd);
}

void SdlSoundOutput::DrainWake() {
  char bytes[16];
  while (wakePipe_[0] >= 0 && read(wakePipe_[0], bytes, sizeof bytes) > 0) {
  }
}

bool SdlSoundOutput::OpenDevice() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  if (!audioStarted_) {
    sdl::SilenceAlsaErrors();
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    unavailable_ = !audioStarted_;
    if (unavailable_) {
      std::fprintf(stderr, "marbeck: no sound: %s\n", SDL_GetError());
      return false;
    }
  }
  // The saver's sounds are 22050 Hz mono; a device that wants another rate or layout gets
  // converted sounds, always as 16-bit samples (SDL converts those for the device itself).
  SDL_AudioSpec desired{};
  desired.freq = 22050;
  desired.format = AUDIO_S16SYS;
  desired.channels = 1;
  desired.samples = 512;  // short enough that a cut-off is heard at once
  desired.callback = Feed;
  desired.userdata = this;
  SDL_AudioSpec obtained{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &desired, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    std::fprintf(stderr, "marbeck: no sound device could be opened (%s); the scene goes on silent\n",
                 SDL_GetError());
    // Nothing is played until Close, and a running audio subsystem may keep a thread of SDL's
    // looking for devices many times a second (ALSA's does) for as long as the saver runs.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
    unavailable_ = true;
    return false;
  }
  format_ = OutputFormat{obtained.channels, obtained.freq};
  idleFrames_ = static_cast<std::size_t>(obtained.freq) * kIdleMs / 1000;
  bufferFrames_ = obtained.samples;
  mixer_.emplace(obtained.channels, obtained.freq);
  idle_ = false;
  device_ = device;
  return true;
}

void SdlSoundOutput::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  mixer_.reset();
}

void SdlSoundOutput::Feed(void* self, Uint8* stream, int length) {
  auto* output = static_cast<SdlSoundOutput*>(self);
  output->mixer_->Fill({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2});
  if (output->mixer_->SilentFrames() < output->idleFrames_ || output->idle_.exchange(true)) return;
  if (output->wakePipe_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(output->wakePipe_[1], &byte, 1);
  }
  if (output->wakeEvent_ != 0) {
    SDL_Event wake{};
    wake.type = output->wakeEvent_;
    SDL_PushEvent(&wake);
  }
}

bool SdlSoundOutput::Play(const WaveImage& wave) {
  const bool opened = device_ == 0;
  if (!OpenDevice()) return false;
  std::optional<std::vector<std::int16_t>> samples = ConvertSamples(wave, format_);
  if (!samples) {
    if (opened) CloseDevice();
    return false;
  }
  {
    DeviceLock lock(device_);
    mixer_->Start(std::move(*samples));
    idle_ = false;
  }
  // A device starts paused, so that its first buffer already holds the sound.
  if (opened) SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSoundOutput::Stop() {
  if (device_ == 0) return;
  DeviceLock lock(device_);
  mixer_->Stop();
}

bool SdlSoundOutput::Playing() const {
  if (device_ == 0) return false;
  DeviceLock lock(device_);
  return mixer_->Playing();
}

void SdlSoundOutput::WaitUntilDone() {
  while (Playing()) SDL_Delay(5);
}

void SdlSoundOutput::Close() {
  unavailable_ = false;
  if (device_ == 0) return;
  Stop();
  // Two buffers of silence after the fade: the last one holding sound has left the device.
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    {
      DeviceLock lock(device_);
      if (mixer_->SilentFrames() >= 2 * bufferFrames_) break;
    }
    if (SDL_GetTicks() - start >= kCloseWaitMs) break;
    SDL_Delay(5);
  }
  CloseDevice();
}

void SdlSoundOutput::CloseIfIdle() {
  if (device_ != 0 && idle_) CloseDevice();
}

}  // namespace platform::sound
