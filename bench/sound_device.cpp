// Starting a sound on the audio device while it is open, and after it was closed for being
// idle: the difference is what a sound waits for the device to open again. The SDL backend
// runs on SDL's dummy video driver; SDL_AUDIODRIVER chooses the audio driver to measure
// (e.g. pulseaudio, alsa, disk).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/sound.h"

namespace {

// 0.02 s of a 22050 Hz 8-bit mono tone, the saver's own format.
std::vector<std::uint8_t> ShortSound() {
  const std::uint32_t count = 441;
  std::vector<std::uint8_t> image = {'R',  'I',  'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V',  'E',  'f', 'm',
                                     't',  ' ',  16,  0,   0, 0, 1, 0, 1,   0,   0x22, 0x56, 0,   0,
                                     0x22, 0x56, 0,   0,   1, 0, 8, 0, 'd', 'a', 't',  'a'};
  for (int i = 0; i < 4; ++i) image.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  for (std::uint32_t i = 0; i < count; ++i)
    image.push_back(static_cast<std::uint8_t>(i % 20 < 10 ? 160 : 96));
  const auto riff = static_cast<std::uint32_t>(image.size() - 8);
  for (int i = 0; i < 4; ++i) image[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return image;
}

bool StartBackend() {
  static const bool started = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::BackendOptions options;
    options.target.window = true;
    std::string error;
    if (!platform::InitBackend(options, &error)) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty();
  }();
  return started;
}

void BM_SoundOnOpenDevice(benchmark::State& state) {
  if (!StartBackend()) return state.SkipWithError("no SDL backend");
  const std::vector<std::uint8_t> sound = ShortSound();
  const auto* data = reinterpret_cast<LPCSTR>(sound.data());
  if (!sndPlaySound(data, SND_ASYNC | SND_MEMORY | SND_NODEFAULT))
    return state.SkipWithError("no audio device");
  for (auto _ : state) sndPlaySound(data, SND_ASYNC | SND_MEMORY | SND_NODEFAULT);
  platform::sound::Shutdown();
}
BENCHMARK(BM_SoundOnOpenDevice)->Unit(benchmark::kMillisecond);

void BM_SoundReopeningDevice(benchmark::State& state) {
  if (!StartBackend()) return state.SkipWithError("no SDL backend");
  const std::vector<std::uint8_t> sound = ShortSound();
  const auto* data = reinterpret_cast<LPCSTR>(sound.data());
  for (auto _ : state) {
    state.PauseTiming();
    platform::sound::Shutdown();  // as the idle device is closed
    state.ResumeTiming();
    if (!sndPlaySound(data, SND_ASYNC | SND_MEMORY | SND_NODEFAULT))
      return state.SkipWithError("no audio device");
  }
  platform::sound::Shutdown();
}
BENCHMARK(BM_SoundReopeningDevice)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
