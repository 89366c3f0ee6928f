// Plays through a real SDL audio device: SDL's disk driver.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sound.h"
#include "tests/platform/sound_test_helpers.h"

namespace {

TEST(SoundDevice, DiskDriverWritesTheSamples) {
  platform::sound::Shutdown();  // the driver is chosen when the device opens
  sound_test::DiskAudio disk(::testing::TempDir() + "marbeck_sound_disk.raw");
  platform::sound::UseDevice();

  std::vector<std::int16_t> samples(2205);  // 0.1 s at the device's 22050 Hz
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(i * 29 % 20000 - 10000);
  auto image = sound_test::WaveBuilder().Format(1, 22050, 16).Data16(samples).Build();
  ASSERT_TRUE(sndPlaySound(reinterpret_cast<LPCSTR>(image.data()), SND_SYNC | SND_NODEFAULT | SND_MEMORY));
  platform::sound::Shutdown();

  auto written = disk.Written();
  EXPECT_NE(std::search(written.begin(), written.end(), samples.begin(), samples.end()), written.end())
      << written.size() << " samples written";
}

}  // namespace
