/*
 * Feeds ParseWave images built chunk by chunk and checks what it accepts and what it refuses. Good
 * images must yield their format and exact sample bytes; a malformed one must yield an empty
 * result. The last test carries a parsed wave on into ConvertSamples.
 */
#include <gtest/gtest.h>

#include "platform/sound/sample_conversion.h"
#include "platform/sound/wave_format.h"
#include "tests/platform/sound_test_helpers.h"

namespace {

using platform::sound::ParseWave;
using sound_test::WaveBuilder;

const std::vector<std::uint8_t> kSamples{1, 2, 3, 4, 5, 6, 7, 8};

TEST(SoundWave, ReadsFormatAndSamples) {
  auto image = WaveBuilder().Format(2, 44100, 16).Data(kSamples).Build();
  auto wave = ParseWave(image);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->channels, 2);
  EXPECT_EQ(wave->rate, 44100);
  EXPECT_EQ(wave->bitsPerSample, 16);
  EXPECT_EQ(std::vector<std::uint8_t>(wave->samples.begin(), wave->samples.end()), kSamples);
}

TEST(SoundWave, SkipsOddChunksWithTheirPadByte) {
  // LIST and fact have odd sizes, so a pad byte follows each. A reader that stepped by the stated
  // size alone would look for the next tag one byte too early.
  auto image =
      WaveBuilder().Chunk("LIST", {9, 9, 9}).Format(1, 22050, 8).Chunk("fact", {7}).Data(kSamples).Build();
  auto wave = ParseWave(image);
  ASSERT_TRUE(wave);
  EXPECT_EQ(std::vector<std::uint8_t>(wave->samples.begin(), wave->samples.end()), kSamples);
}

TEST(SoundWave, KeepsWholeFramesOnly) {
  // A 16-bit stereo frame takes 4 bytes, so 7 bytes hold one whole frame and the 3 left over are
  // dropped.
  auto image = WaveBuilder().Format(2, 22050, 16).Data({1, 2, 3, 4, 5, 6, 7}).Build();
  auto wave = ParseWave(image);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->samples.size(), 4u);
}

TEST(SoundWave, RejectsMalformedImages) {
  auto good = WaveBuilder().Format(1, 22050, 8).Data(kSamples).Build();
  auto truncatedHeader = good;
  // Shorter than the 12 bytes of RIFF tag, size and WAVE tag.
  truncatedHeader.resize(10);
  auto dataPastEnd = good;
  // The data chunk still states 8 bytes, but 5 remain.
  dataPastEnd.resize(dataPastEnd.size() - 3);
  auto hugeChunk = WaveBuilder().Chunk("LIST", {1, 2}).Format(1, 22050, 8).Data(kSamples).Build();
  // The header takes bytes 0 to 11 and the LIST tag 12 to 15, so the little-endian size sits at 16
  // to 19. Setting its ends makes it 0x7F0000FF, far beyond the image.
  hugeChunk[16] = 0xFF;  // the LIST chunk's size
  hugeChunk[19] = 0x7F;
  auto notWave = good;
  notWave[8] = 'A';
  // Each image has one defect. The true RIFF size of the plain image is 44, so 30 ends it inside
  // the data chunk's header. A rate of -5 is stored as the unsigned 4294967291.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
  } cases[] = {
      {"empty", {}},
      {"truncated header", truncatedHeader},
      {"not WAVE", notWave},
      {"data chunk past the end of the image", dataPastEnd},
      {"data chunk past the RIFF size", WaveBuilder().Format(1, 22050, 8).Data(kSamples).Build(30)},
      {"chunk size beyond everything", hugeChunk},
      {"RIFF size too small", WaveBuilder().Format(1, 22050, 8).Data(kSamples).Build(2)},
      {"no fmt chunk", WaveBuilder().Data(kSamples).Build()},
      {"no data chunk", WaveBuilder().Format(1, 22050, 8).Build()},
      {"short fmt chunk", WaveBuilder().Chunk("fmt ", {1, 0, 1, 0}).Data(kSamples).Build()},
      {"zero channels", WaveBuilder().Format(0, 22050, 8).Data(kSamples).Build()},
      {"three channels", WaveBuilder().Format(3, 22050, 8).Data(kSamples).Build()},
      {"24 bits", WaveBuilder().Format(1, 22050, 24).Data(kSamples).Build()},
      {"compressed", WaveBuilder().Format(1, 22050, 8, 2).Data(kSamples).Build()},
      {"zero rate", WaveBuilder().Format(1, 0, 8).Data(kSamples).Build()},
      {"absurd rate", WaveBuilder().Format(1, -5, 8).Data(kSamples).Build()},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseWave(c.image)) << c.what;
}

}  // namespace

namespace {

// Found by fuzzing: a data chunk of no samples reached the conversion with empty buffers.
TEST(SoundWave, EmptyDataConvertsToNoSamples) {
  auto wave = platform::sound::ParseWave(WaveBuilder().Format(1, 22050, 16).Data({}).Build());
  ASSERT_TRUE(wave);
  auto converted = platform::sound::ConvertSamples(*wave, {1, 22050});
  // Success with nothing in it is distinct from failure: the result must exist and be empty.
  ASSERT_TRUE(converted);
  EXPECT_TRUE(converted->empty());
}

}  // namespace
