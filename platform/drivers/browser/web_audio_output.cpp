#include "platform/drivers/browser/web_audio_output.h"

#include <emscripten.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/sound/sample_conversion.h"

// clang-format off
// Replaces what the page's audio context plays with these samples, from now on. Nothing
// before the page has opened the context.
EM_JS(void, marbeck_audio_play, (const std::int16_t* samples, int count, int rate), {
  const audio = Module.marbeckAudio;
  if (!audio) return;
  if (Module.marbeckSource) {
    Module.marbeckSource.stop();
    Module.marbeckSource = null;
  }
  if (count === 0) return;
  const buffer = audio.createBuffer(1, count, rate);
  const channel = buffer.getChannelData(0);
  const start = samples >> 1;
  for (let i = 0; i < count; ++i) channel[i] = HEAP16[start + i] / 32768;
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.start();
  Module.marbeckSource = source;
});
// clang-format on

namespace platform::sound {

namespace {

std::size_t FramesIn(double ms) {
  return static_cast<std::size_t>(ms * WebAudioOutput::kRate / 1000);
}

}  // namespace

// The page leaves resampling to the browser: a sound converts only to its own layout.
std::optional<std::vector<std::int16_t>> ConvertSamples(const WaveImage& wave, const OutputFormat& target) {
  if (wave.channels != target.channels || wave.rate != target.rate) return std::nullopt;
  return SignedSamples(wave);
}

void WebAudioOutput::CatchUp() const {
  const double now = emscripten_get_now();
  std::size_t frames = FramesIn(now - handedAt_);
  handedAt_ = now;
  std::vector<std::int16_t> heard(1024);
  while (frames > 0 && mixer_.Playing()) {
    const std::size_t step = std::min(frames, heard.size());
    mixer_.Fill(std::span(heard).first(step));
    frames -= step;
  }
}

void WebAudioOutput::Schedule() {
  // What the mixer would give from here to the end of the sound and its fade.
  SoundMixer ahead = mixer_;
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> block(1024);
  while (ahead.Playing()) {
    ahead.Fill(block);
    samples.insert(samples.end(), block.begin(), block.end());
  }
  marbeck_audio_play(samples.data(), static_cast<int>(samples.size()), kRate);
}

bool WebAudioOutput::Play(const WaveImage& wave) {
  std::optional<std::vector<std::int16_t>> samples = ConvertSamples(wave, OutputFormat{1, kRate});
  if (!samples) return false;
  CatchUp();
  mixer_.Start(std::move(*samples));
  Schedule();
  return true;
}

void WebAudioOutput::Stop() {
  CatchUp();
  mixer_.Stop();
  Schedule();
}

bool WebAudioOutput::Playing() const {
  CatchUp();
  return mixer_.Playing();
}

void WebAudioOutput::WaitUntilDone() {
  while (Playing()) emscripten_sleep(10);
}

}  // namespace platform::sound
