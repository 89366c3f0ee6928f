#include "platform/sound/sdl_output.h"

namespace platform::sound {

std::unique_ptr<SdlOutput> SdlOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // The saver's sounds are 22050 Hz mono; a device that wants otherwise gets converted sounds.
  SDL_AudioSpec desired{};
  desired.freq = 22050;
  desired.format = AUDIO_S16SYS;
  desired.channels = 1;
  desired.samples = 512;  // short enough that a cut-off is heard at once
  SDL_AudioSpec obtained{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &desired, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlOutput>(device, OutputFormat{obtained.format, obtained.channels, obtained.freq});
}

SdlOutput::~SdlOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlOutput::Play(std::vector<std::uint8_t> samples) {
  SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size()));
}

void SdlOutput::Stop() {
  SDL_ClearQueuedAudio(device_);
}

bool SdlOutput::Playing() const {
  return SDL_GetQueuedAudioSize(device_) > 0;
}

void SdlOutput::WaitUntilDone() {
  while (Playing()) SDL_Delay(5);
}

}  // namespace platform::sound
