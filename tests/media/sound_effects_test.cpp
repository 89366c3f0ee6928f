/*
 * Checks sound playback by comparing what was captured with the samples decoded straight from the
 * WAVE resources. The fixture clears the capture list and turns sound on, so index 0 is the test's
 * own first sound. Most cases move a simulated clock by hand; the last waits in real time and
 * searches the raw output on disk.
 */
#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "media/pictures.h"
#include "media/sound_effects.h"
#include "platform/headless/headless.h"
#include "tests/media/picture_fixture.h"
#include "tests/platform/sound_test_helpers.h"

namespace {

using platform::headless::CapturedAudio;

// The resource's 8-bit samples as the capture holds them.
std::vector<std::int16_t> ResourceSamples(const char* name) {
  DWORD size = 0;
  HGLOBAL resource = FindAndLoadResource(name, "WAVE", &size);
  const auto* bytes = static_cast<const BYTE*>(LockResource(resource));
  std::vector<std::int16_t> samples;
  // The data chunk follows the 12-byte RIFF header and the 24-byte "fmt "
  // chunk.
  DWORD length;
  // The length sits at 40: 12 + 24 bytes of headers, then the chunk's 4-byte tag.
  std::memcpy(&length, bytes + 40, 4);
  // The second bound stops at the resource's end if the stored length runs past it. Unsigned 8-bit
  // samples centre on 128, so 128 becomes 0, 0 becomes -32768 and 255 becomes 32512.
  for (DWORD i = 0; i < length && 44 + i < size; ++i)
    samples.push_back(static_cast<std::int16_t>((bytes[44 + i] - 128) * 256));
  ReleaseResource(resource);
  return samples;
}

class SoundEffects : public media_test::ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    platform::headless::ForgetCapturedAudio();
    settings.sound = 1;
  }
};

TEST_F(SoundEffects, PlaysTheResourceAndReleasesIt) {
  int blocks = platform::GlobalBlockCount();
  // Lower case on purpose: the lookup must still find "POP".
  PlaySoundResource(settings, "pop");
  EXPECT_EQ(platform::GlobalBlockCount(), blocks);
  ASSERT_EQ(CapturedAudio().size(), 1u);
  EXPECT_EQ(CapturedAudio()[0].samples.size(), 484u);
  EXPECT_EQ(CapturedAudio()[0].samples, ResourceSamples("POP"));
}

TEST_F(SoundEffects, TheSecondRequestCutsTheFirst) {
  PlaySoundResource(settings, "LONGGURGLE");
  PlaySoundResource(settings, "SCREAMGULP");
  ASSERT_EQ(CapturedAudio().size(), 2u);
  EXPECT_TRUE(CapturedAudio()[0].cutOff);
  // The clock never moved between the requests, so nothing of the first was heard.
  EXPECT_TRUE(CapturedAudio()[0].samples.empty());
  EXPECT_EQ(CapturedAudio()[1].samples.size(), 16756u);
}

TEST_F(SoundEffects, OffPlaysNothingButStillStops) {
  PlaySoundResource(settings, "LONGGURGLE");
  settings.sound = 0;
  PlaySoundResource(settings, "POP");
  ASSERT_EQ(CapturedAudio().size(), 1u);
  sound_test::AdvanceClock(100);
  PlaySoundResource(settings, nullptr);
  EXPECT_TRUE(CapturedAudio()[0].cutOff);
  // 100 ms at 22050 samples a second; the refused "POP" did not shorten it.
  EXPECT_EQ(CapturedAudio()[0].samples.size(), 2205u);
}

TEST_F(SoundEffects, AMissingNameLeavesTheSoundPlaying) {
  PlaySoundResource(settings, "SHORTGURGLE");
  sound_test::AdvanceClock(100);
  PlaySoundResource(settings, "NOSUCHSOUND");
  // 9472 samples last about 430 ms, so the sound ends by itself before the stop request.
  sound_test::AdvanceClock(1000);
  PlaySoundResource(settings, nullptr);
  ASSERT_EQ(CapturedAudio().size(), 1u);
  EXPECT_FALSE(CapturedAudio()[0].cutOff);
  EXPECT_EQ(CapturedAudio()[0].samples.size(), 9472u);
}

TEST_F(SoundEffects, ReachTheAudioDevice) {
  sound_test::DiskAudio disk(::testing::TempDir() + "marbeck_effects_disk.raw");
  ASSERT_TRUE(disk.Started());
  PlaySoundResource(settings, "POP");
  // Gives up after roughly five seconds, so a stuck device cannot hang the test.
  for (int waited = 0; platform::sound::Playing() && waited < 5000; waited += 5) SDL_Delay(5);
  platform::sound::Shutdown();

  auto written = disk.Written();
  auto expected = ResourceSamples("POP");
  // Only an unbroken run must match; other output may surround it.
  EXPECT_NE(std::search(written.begin(), written.end(), expected.begin(), expected.end()), written.end());
}

}  // namespace
