/*
 * Encodes known palettes and pixels as GIF and checks the files by decoding them with giflib, by
 * reading header bytes at fixed offsets, and with the project's own decoder. EncodeGif covers a
 * still image in one call; for animations the tests call Create, then AddFrame for each full
 * picture, then Finish for the bytes. The helpers make the same pixels for the same arguments, so
 * decoded pictures can be compared exactly with what went in.
 */
#include "media/gif_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tests/media/gif_decoder_fixture.h"
#include "tests/support/gif_reader.h"

namespace {

// Red rises from 0 to 255, green falls and blue is the index, so a swapped channel or entry shows:
// Greys(4) has 85, 170, 1 at index 1. The lower bound of 1 on the divisor is for a palette of one
// colour.
std::vector<GifColour> Greys(std::size_t n) {
  std::vector<GifColour> p(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = static_cast<std::uint8_t>(i * 255 / std::max<std::size_t>(n - 1, 1));
    p[i] = {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(i)};
  }
  return p;
}

// The fills differ in how well they compress: noise hardly repeats, runs repeat in short
// stretches, and a flat image is one index throughout.
enum class Fill { Random, Runs, Flat };

// The seed matters to Random alone. The standard fixes the numbers mt19937 gives, so the noise is
// the same on each platform.
std::vector<std::uint8_t> Pixels(int w, int h, std::size_t colours, Fill fill, unsigned seed) {
  std::mt19937 rng(seed);
  // Widened before multiplying, so the product is not computed in int.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < px.size(); ++i) {
    switch (fill) {
      case Fill::Random:
        px[i] = static_cast<std::uint8_t>(rng() % colours);
        break;
      case Fill::Runs:
        // Seven equal pixels in a row, then the next index; the second term shifts the pattern by
        // one every 4099 pixels, so it does not repeat evenly over the whole image.
        px[i] = static_cast<std::uint8_t>((i / 7 + i / 4099) % colours);
        break;
      case Fill::Flat:
        px[i] = static_cast<std::uint8_t>(colours - 1);
        break;
    }
  }
  return px;
}

// The name becomes part of the test's name and so may hold only letters, digits and underscores.
struct RoundTrip {
  const char* name;
  int width, height;
  std::size_t colours;
  Fill fill;
};

class GifEncoderRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Random 256-colour noise fills the 4096-entry table many times over, so those cases run every
// code width up to 12 bits and a clear code each time the table is full; a flat image builds
// ever longer strings instead.
TEST_P(GifEncoderRoundTrip, GiflibDecodesTheSamePixels) {
  const RoundTrip& c = GetParam();
  const auto palette = Greys(c.colours);
  const auto pixels = Pixels(c.width, c.height, c.colours, c.fill, 7);
  const auto file =
      EncodeGif(static_cast<std::uint16_t>(c.width), static_cast<std::uint16_t>(c.height), palette, pixels);
  const DecodedGif gif = DecodeWithGiflib(file);
  // Stops here on failure, because the checks below index into the images and colours.
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.images.size(), 1u);
  EXPECT_EQ(gif.width, c.width);
  EXPECT_EQ(gif.height, c.height);
  // A GIF colour table holds a power of two entries, so five colours come back as at least eight;
  // only those given are compared.
  ASSERT_GE(gif.colours.size(), c.colours);
  for (std::size_t i = 0; i < c.colours; ++i) {
    EXPECT_EQ(gif.colours[i].Red, palette[i].red);
    EXPECT_EQ(gif.colours[i].Green, palette[i].green);
    EXPECT_EQ(gif.colours[i].Blue, palette[i].blue);
  }
  EXPECT_EQ(gif.images[0].pixels, pixels);
}

// 65535 is the largest width the format's 16-bit field can hold, and 5 is a palette size that is
// not a power of two.
INSTANTIATE_TEST_SUITE_P(Images, GifEncoderRoundTrip,
                         ::testing::Values(RoundTrip{"OnePixel", 1, 1, 2, Fill::Random},
                                           RoundTrip{"TwoColours", 33, 9, 2, Fill::Random},
                                           RoundTrip{"FiveColoursPadded", 17, 3, 5, Fill::Random},
                                           RoundTrip{"StripSizeFourGreys", 370, 470, 4, Fill::Random},
                                           RoundTrip{"NoiseOf256", 256, 256, 256, Fill::Random},
                                           RoundTrip{"NoiseOf100Tall", 3, 9000, 100, Fill::Random},
                                           RoundTrip{"Runs", 640, 480, 16, Fill::Runs},
                                           RoundTrip{"Flat", 1000, 700, 4, Fill::Flat},
                                           RoundTrip{"WideRow", 65535, 1, 256, Fill::Random}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks the sub-blocks of the first image's raster data; returns the offset behind them.
std::size_t SkipSubBlocks(const std::vector<std::uint8_t>& f, std::size_t at, std::size_t& largest) {
  largest = 0;
  // Each sub-block is a length byte and that many data bytes, and a length of 0 ends the chain; a
  // length of 255 moves on by 256. If the data stops without the 0, the offset returned lies past
  // the end, and the caller's comparison with the file size fails.
  while (at < f.size() && f[at] != 0) {
    largest = std::max<std::size_t>(largest, f[at]);
    at += f[at] + 1u;
  }
  return at + 1;
}

TEST(GifEncoder, StillImageHasThePlainGif87aLayout) {
  const std::vector<GifColour> palette{{255, 255, 255}, {0xBD, 0xBD, 0xBD}, {0x52, 0x52, 0x52}, {0, 0, 0}};
  const auto file = EncodeGif(370, 470, palette, Pixels(370, 470, 4, Fill::Random, 3));
  ASSERT_GT(file.size(), 32u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
  // Sizes are stored low byte first: 370 is 0x72 followed by 0x01.
  EXPECT_EQ(file[6] | (file[7] << 8), 370);
  EXPECT_EQ(file[8] | (file[9] << 8), 470);
  // The mask keeps the flag for a global table and the three bits of its size.
  EXPECT_EQ(file[10] & 0x87, 0x81);  // global table of 2^(1+1) entries
  // The signature and screen descriptor take 13 bytes and four colours take 12, so the table ends
  // at 25, where the image descriptor must begin.
  const std::vector<std::uint8_t> table(file.begin() + 13, file.begin() + 25);
  EXPECT_EQ(table, (std::vector<std::uint8_t>{255, 255, 255, 0xBD, 0xBD, 0xBD, 0x52, 0x52, 0x52, 0, 0, 0}));
  ASSERT_EQ(file[25], 0x2C) << "no extension before the image";
  // The flags are the last of the descriptor's ten bytes, 25 to 34; the code size follows, and the
  // sub-blocks start at 36.
  EXPECT_EQ(file[34], 0) << "no local table, not interlaced";
  EXPECT_EQ(file[35], 2) << "minimum code size";
  std::size_t largest = 0;
  const std::size_t end = SkipSubBlocks(file, 36, largest);
  EXPECT_LE(largest, 255u);
  EXPECT_EQ(largest, 255u) << "full sub-blocks are used";
  // Only the one-byte trailer may follow the end of the sub-blocks.
  ASSERT_EQ(end + 1, file.size());
  EXPECT_EQ(file.back(), 0x3B);
}

TEST(GifEncoder, AnimationCarriesLoopAndDelays) {
  auto encoder = GifEncoder::Create(40, 30, Greys(8));
  ASSERT_TRUE(encoder);
  // A loop count of 0 means repeating without end.
  encoder->SetLoopCount(0);
  const auto a = Pixels(40, 30, 8, Fill::Random, 1);
  const auto b = Pixels(40, 30, 8, Fill::Runs, 2);
  // GIF delays are in hundredths of a second, so 5 is 50 milliseconds.
  ASSERT_TRUE(encoder->AddFrame(a, 5));
  ASSERT_TRUE(encoder->AddFrame(b, 12));
  const auto file = encoder->Finish();
  // Delays and looping are stored in extension blocks, which the plain GIF87a layout does not
  // have.
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
  const DecodedGif gif = DecodeWithGiflib(file);
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.images.size(), 2u);
  EXPECT_EQ(gif.loopCount, 0);
  EXPECT_EQ(gif.images[0].delay, 5);
  EXPECT_EQ(gif.images[1].delay, 12);
  // Compares the pictures as shown, since a later frame may store only part of the canvas.
  EXPECT_EQ(ShownFrames(gif), (std::vector<std::vector<std::uint8_t>>{a, b}));
}

// After the first frame each one is the box of what changed, left in place, with a transparent
// index for the unchanged pixels inside it where one is free; shown over one another, the
// frames are those given, as giflib and our own decoder (which reads the first) see them.
class GifAnimation : public giftest::GifDecoderTest {};

TEST_F(GifAnimation, FramesAfterTheFirstHoldOnlyTheBoxOfWhatChanged) {
  constexpr int kW = 40, kH = 30;
  auto first = Pixels(kW, kH, 8, Fill::Runs, 3);
  // Prepares the last step, which writes 0 to 6 over these seven pixels and 7 over the one at (7,
  // 1). None of them holds its new index yet, so all eight really change.
  for (int x = 0; x < 7; ++x) first[static_cast<std::size_t>(x)] = 7;
  first[kW + 7] = 0;
  struct Step {
    const char* name;
    std::vector<std::array<int, 3>> changes;  // x, y, new index
    int left, top, width, height;
    int transparent;  // 1: the unchanged pixels are transparent, 0: no index is free, -1: either packs
  };
  // Boxes include both ends: changes at (2, 3) and (30, 20) give 30 - 2 + 1 = 29 by 20 - 3 + 1 =
  // 18. Adding 1 modulo 8 makes sure that an index differs from the old one. A frame without
  // changes still needs an image, so it becomes a single pixel at the origin. The last step uses
  // all eight indices inside its box, which leaves none to mean transparent.
  const Step steps[] = {
      {"one corner", {{39, 29, (first[kW * kH - 1] + 1) % 8}}, 39, 29, 1, 1, -1},
      {"nothing", {}, 0, 0, 1, 1, -1},
      {"two far apart",
       {{2, 3, (first[3 * kW + 2] + 1) % 8}, {30, 20, (first[20 * kW + 30] + 1) % 8}},
       2,
       3,
       29,
       18,
       1},
      {"every index among the changes",
       {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 0, 5}, {6, 0, 6}, {7, 1, 7}},
       0,
       0,
       8,
       2,
       0},
  };
  auto encoder = GifEncoder::Create(kW, kH, Greys(8));
  ASSERT_TRUE(encoder);
  std::vector<std::vector<std::uint8_t>> given{first};
  ASSERT_TRUE(encoder->AddFrame(first, 7));
  for (const Step& step : steps) {
    // Each step changes a copy of the full picture before it, so changes add up, and the encoder
    // is given whole pictures and has to find the box itself.
    auto next = given.back();
    for (const auto& [x, y, index] : step.changes)
      next[static_cast<std::size_t>(y) * kW + x] = static_cast<std::uint8_t>(index);
    ASSERT_TRUE(encoder->AddFrame(next, 6)) << step.name;
    given.push_back(next);
  }
  const auto file = encoder->Finish();
  const DecodedGif gif = DecodeWithGiflib(file);
  ASSERT_TRUE(gif.ok);
  ASSERT_EQ(gif.images.size(), given.size());
  EXPECT_EQ(ShownFrames(gif), given);
  EXPECT_EQ(gif.images[0].width, kW);
  EXPECT_EQ(gif.images[0].height, kH);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    // Image 0 is the complete first picture, so step i belongs to image i + 1.
    const DecodedGif::Image& image = gif.images[i + 1];
    // Leaving a frame in place is what lets the next box be drawn over it.
    EXPECT_EQ(image.disposal, DISPOSE_DO_NOT) << step.name;
    EXPECT_EQ((std::vector<int>{image.left, image.top, image.width, image.height}),
              (std::vector<int>{step.left, step.top, step.width, step.height}))
        << step.name;
    if (step.transparent >= 0) {
      EXPECT_EQ(image.transparent >= 0, step.transparent == 1) << step.name;
    }
  }
  // The project's decoder returns the first image of the file, so it must yield the picture before
  // any step.
  const giftest::Dib dib = DecodeOk(file);
  EXPECT_EQ(dib.width, static_cast<std::uint32_t>(kW));
  EXPECT_EQ(dib.pixels, first);
}

TEST(GifEncoder, RefusesWhatItCannotWrite) {
  const auto four = Greys(4);
  EXPECT_FALSE(GifEncoder::Create(0, 5, four));
  EXPECT_FALSE(GifEncoder::Create(5, 0, four));
  EXPECT_FALSE(GifEncoder::Create(5, 5, {}));
  // Pixels are one byte each, so 256 colours is the limit, and that number itself is accepted
  // below.
  EXPECT_FALSE(GifEncoder::Create(5, 5, Greys(257)));
  EXPECT_TRUE(GifEncoder::Create(5, 5, Greys(256)));

  auto encoder = GifEncoder::Create(4, 2, four);
  ASSERT_TRUE(encoder);
  EXPECT_TRUE(encoder->Finish().empty()) << "no frame, no file";
  EXPECT_FALSE(encoder->AddFrame(std::vector<std::uint8_t>(7, 0))) << "one pixel short";
  std::vector<std::uint8_t> pixels(8, 1);
  // Four colours have the indices 0 to 3, so a single 4 among eight pixels is enough to refuse the
  // frame.
  pixels[5] = 4;
  EXPECT_FALSE(encoder->AddFrame(pixels)) << "index beyond the palette";
  // Neither refused frame was counted.
  EXPECT_EQ(encoder->frameCount(), 0u);
  // EncodeGif has no encoder to hand back, so a refusal shows as an empty file.
  EXPECT_TRUE(EncodeGif(4, 2, four, pixels).empty());
}

}  // namespace
