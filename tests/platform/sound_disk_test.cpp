// Plays through a real SDL audio device: SDL's disk driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backend/backend.h"
#include "platform/drivers/sdl/sdl_sound_output.h"
#include "platform/sound.h"
#include "tests/platform/sound_test_helpers.h"

namespace {

constexpr UINT kAsyncMemory = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;

std::vector<std::uint8_t> Image(const std::vector<std::int16_t>& samples) {
  return sound_test::WaveBuilder().Format(1, 22050, 16).Data16(samples).Build();
}

bool Play(const std::vector<std::uint8_t>& image, UINT flags = kAsyncMemory) {
  return sndPlaySound(reinterpret_cast<LPCSTR>(image.data()), flags) != FALSE;
}

// A level reached smoothly over 10 ms and then held: only a cut-off can jump.
std::vector<std::int16_t> Plateau(int level, std::size_t count) {
  std::vector<std::int16_t> samples(count, static_cast<std::int16_t>(level));
  for (std::size_t i = 0; i < 220 && i < count; ++i)
    samples[i] = static_cast<std::int16_t>(level * int(i) / 220);
  return samples;
}

int LargestStep(const std::vector<std::int16_t>& samples) {
  int largest = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  return largest;
}

platform::sound::SdlSoundOutput& Device() {
  return dynamic_cast<platform::sound::SdlSoundOutput&>(platform::CurrentBackend().SoundOutput());
}

TEST(SoundDevice, DiskDriverWritesTheSamples) {
  sound_test::DiskAudio disk(::testing::TempDir() + "marbeck_sound_disk.raw");
  ASSERT_TRUE(disk.Started());

  std::vector<std::int16_t> samples(2205);  // 0.1 s at the device's 22050 Hz
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(i * 29 % 20000 - 10000);
  ASSERT_TRUE(Play(Image(samples), SND_SYNC | SND_NODEFAULT | SND_MEMORY));
  platform::sound::Shutdown();

  auto written = disk.Written();
  EXPECT_NE(std::search(written.begin(), written.end(), samples.begin(), samples.end()), written.end())
      << written.size() << " samples written";
}

// Emptying the device's queue at a cut-off would drop from the level to silence in one step.
TEST(SoundDevice, ACutOffSoundFadesOut) {
  const auto loud = Image(Plateau(20000, 22050));
  const auto next = Image(Plateau(-20000, 4410));
  struct Case {
    const char* what;
    bool (*cut)(const std::vector<std::uint8_t>& next);
  };
  const Case cases[] = {
      {"the next sound", [](const std::vector<std::uint8_t>& image) { return Play(image); }},
      {"a stop", [](const std::vector<std::uint8_t>&) { return sndPlaySound(nullptr, 0) != FALSE; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sound_test::DiskAudio disk(::testing::TempDir() + "marbeck_sound_fade.raw");
    ASSERT_TRUE(disk.Started());
    ASSERT_TRUE(Play(loud));
    SDL_Delay(60);
    ASSERT_TRUE(c.cut(next));
    platform::sound::Shutdown();

    auto written = disk.Written();
    ASSERT_NE(std::find(written.begin(), written.end(), 20000), written.end()) << "the level was not reached";
    // The fade takes 20000 to silence over 110 samples, 182 a step.
    EXPECT_LT(LargestStep(written), 400);
  }
}

TEST(SoundDevice, ClosesWhenIdleAndOpensForTheNextSound) {
  sound_test::DiskAudio disk(::testing::TempDir() + "marbeck_sound_idle.raw");
  ASSERT_TRUE(disk.Started());
  std::vector<std::int16_t> first(441, 1234), second(441, -4321);
  ASSERT_TRUE(Play(Image(first), SND_SYNC | SND_NODEFAULT | SND_MEMORY));
  EXPECT_TRUE(Device().DeviceOpen());

  // The message loop closes the device once it has been silent for a while.
  static bool done;
  done = false;
  UINT_PTR timer = SetTimer(nullptr, 0, platform::sound::SdlSoundOutput::kIdleMs + 500,
                            [](HWND, UINT, UINT_PTR, DWORD) { done = true; });
  MSG msg;
  while (!done && Device().DeviceOpen() && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  KillTimer(nullptr, timer);
  EXPECT_FALSE(Device().DeviceOpen());

  ASSERT_TRUE(Play(Image(second), SND_SYNC | SND_NODEFAULT | SND_MEMORY));
  EXPECT_TRUE(Device().DeviceOpen());
  platform::sound::Shutdown();
  EXPECT_FALSE(Device().DeviceOpen());

  // The disk driver starts its file again when the device opens.
  auto written = disk.Written();
  EXPECT_NE(std::search(written.begin(), written.end(), second.begin(), second.end()), written.end());
}

TEST(SoundDevice, AMachineWithoutAUsableDeviceKeepsNoAudioRunning) {
  // The disk driver cannot open a file in a folder that is not there.
  sound_test::DiskAudio disk(::testing::TempDir() + "marbeck_no_such_folder/sound.raw");
  ASSERT_TRUE(disk.Started());
  EXPECT_FALSE(Play(Image(std::vector<std::int16_t>(441, 1234))));
  EXPECT_FALSE(Device().DeviceOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  platform::sound::Shutdown();
}

}  // namespace
