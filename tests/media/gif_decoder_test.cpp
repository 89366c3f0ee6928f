/*
 * Feeds whole, odd and damaged GIF files to the decoder and checks the DIB it returns, or that it
 * returns none. Files are assembled in memory, either by MakeGif from pixels or code by code where
 * the raster data itself is under test. GifDecoderTest opens the input buffer before each test and
 * compares the global block count afterwards, so a block that is not freed fails the test. The
 * decoder keeps its colour table from one file to the next, which matters wherever a test decodes
 * more than once.
 */
#include "media/gif_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel.h"
#include "tests/media/gif_decoder_fixture.h"
#include "tests/media/gif_test_files.h"

namespace {

using giftest::Bytes;
using giftest::Code;
using giftest::Dib;
using giftest::GifDecoderTest;
using giftest::Greys;
using giftest::RandomPixels;
using giftest::Rgb;

// The second row of fields is what the DIB must show. The bit count is rounded up to a depth that
// a DIB allows: 2 colours give 1 bit, 4 to 16 give 4, and 32 or more give 8. The table always has
// the full size for that depth.
struct FormatCase {
  const char* name;
  int colours, width, height;
  int bitCount, tableSize, rowBytes;
};

TEST_F(GifDecoderTest, OutputFormatFollowsColourCount) {
  const FormatCase cases[] = {
      // The comic strips' form: four greys give 4 bits, stride 376 pixels, 88,360 bytes of pixels.
      {"strip", 4, 370, 470, 4, 16, 188},      {"two colours", 2, 370, 3, 1, 2, 48},
      {"eight colours", 8, 9, 5, 4, 16, 8},    {"sixteen colours", 16, 17, 4, 4, 16, 12},
      {"32 colours", 32, 370, 4, 8, 256, 372}, {"256 colours", 256, 301, 40, 8, 256, 304},
      {"one pixel", 2, 1, 1, 1, 2, 4},
  };
  unsigned seed = 1;
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto colours = Greys(c.colours);
    const auto pixels = RandomPixels(c.width * c.height, c.colours, seed++, 3);
    const Bytes file = giftest::MakeGif(c.width, c.height, colours, pixels);
    // Has giflib read the file first, so that a fault in the test's own encoder is not blamed on
    // the decoder.
    ASSERT_EQ(giftest::GiflibPixels(file), pixels) << "test encoder disagrees with giflib";

    decoder_->CloseBuffer();  // a fresh colour table for every case
    decoder_->Reset();
    ASSERT_TRUE(decoder_->OpenBuffer());
    const Dib dib = DecodeOk(file);
    EXPECT_EQ(dib.size, 40u);
    EXPECT_EQ(dib.width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(dib.height, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(dib.planes, 1);
    EXPECT_EQ(dib.bitCount, c.bitCount);
    EXPECT_EQ(dib.compression, 0u);
    // Rows are padded to 32 bits: 370 pixels at 4 bits are 1480 bits, rounded up to 1504, or 188
    // bytes. At 1 bit they need 384 bits, or 48 bytes.
    EXPECT_EQ(dib.rowBytes, c.rowBytes);
    EXPECT_EQ(dib.sizeImage, static_cast<std::uint32_t>(c.rowBytes * c.height));
    EXPECT_EQ(dib.xPels | dib.yPels, 0u);
    EXPECT_EQ(dib.clrUsed, static_cast<std::uint32_t>(c.tableSize));
    EXPECT_EQ(dib.clrImportant, static_cast<std::uint32_t>(c.tableSize));
    // Header, table and pixels lie in one block without gaps; for the strip that is 40 + 64 +
    // 88,360 = 88,464 bytes.
    EXPECT_EQ(dib.blockSize, 40u + 4 * c.tableSize + dib.sizeImage);
    for (int i = 0; i < c.tableSize; ++i) {
      // Black beyond the file's own colours holds only because the decoder was reset above;
      // otherwise the previous case's colours would still be there.
      EXPECT_EQ(dib.colours[i], (i < c.colours ? colours[i] : Rgb{0, 0, 0})) << "entry " << i;
    }
    EXPECT_EQ(dib.pixels, pixels);
  }
}

TEST_F(GifDecoderTest, StripIsLargerThanOneSegment) {
  const Bytes file = giftest::MakeGif(370, 470, Greys(4), RandomPixels(370 * 470, 4, 7, 40));
  HGLOBAL block = Decode(file);
  ASSERT_NE(block, nullptr);
  // 88,464 bytes is more than the 65,536 that a 16-bit offset can reach, so sizes and row
  // positions need wider arithmetic.
  EXPECT_EQ(GlobalSize(block), 40u + 64 + 88360);
  GlobalFree(block);
}

// Entries a file does not give keep what an earlier file put there.
TEST_F(GifDecoderTest, ColourTableEntriesBeyondTheFileKeepEarlierValues) {
  const auto many = Greys(32);
  // Fills 32 entries. The next file has 4 colours but gets a table of 16, so entries 4 to 15 can
  // only come from here.
  DecodeOk(giftest::MakeGif(4, 1, many, {0, 1, 2, 31}));
  const std::vector<Rgb> four = {{255, 255, 255}, {0xBD, 0xBD, 0xBD}, {0x52, 0x52, 0x52}, {0, 0, 0}};
  const Dib dib = DecodeOk(giftest::MakeGif(4, 1, four, {0, 1, 2, 3}));
  ASSERT_EQ(dib.colours.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dib.colours[i], i < 4 ? four[i] : many[i]) << "entry " << i;
}

// A two-pixel image with the codes clear, 1, 0, end. The signature and screen descriptor take
// bytes 0 to 12, the two colours 13 to 18, and the image descriptor 19 to 28; the refusal test
// cuts and edits at these offsets.
Bytes WithSignature(const char* signature) {
  Bytes b = giftest::Header(signature, 2, 1, Greys(2));
  giftest::AppendDescriptor(b, 2, 1);
  giftest::AppendRaster(b, 2, {{4, 3}, {1, 3}, {0, 3}, {5, 3}});
  b.push_back(0x3B);
  return b;
}

TEST_F(GifDecoderTest, AcceptsVersionsAndSkipsExtensions) {
  // Digits in bytes 3 and 4 and a letter of either case in byte 5 are enough; the version need not
  // be a real one.
  for (const char* signature : {"GIF87a", "GIF89a", "GIF00A", "GIF99z"}) {
    SCOPED_TRACE(signature);
    EXPECT_EQ(DecodeOk(WithSignature(signature)).pixels, (std::vector<std::uint8_t>{1, 0}));
  }
  // A graphic control and a comment extension, the comment in two sub-blocks, before the image.
  Bytes b = giftest::Header("GIF89a", 2, 1, Greys(2));
  b.insert(b.end(), {0x21, 0xF9, 4, 0x01, 0x0A, 0x00, 0x01, 0});
  b.insert(b.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0});
  giftest::AppendDescriptor(b, 2, 1);
  giftest::AppendRaster(b, 2, {{4, 3}, {0, 3}, {1, 3}, {5, 3}});
  b.push_back(0x3B);
  EXPECT_EQ(DecodeOk(b).pixels, (std::vector<std::uint8_t>{0, 1}));
}

TEST_F(GifDecoderTest, RefusesWhatIsNoReadableGif) {
  const Bytes good = WithSignature("GIF87a");
  const Bytes headerOnly(good.begin(), good.begin() + 13);
  auto edited = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  Bytes noTable = giftest::Header("GIF87a", 2, 1, {});
  // Byte 10 holds the screen descriptor's flags, and its top bit says that a global colour table
  // follows.
  noTable[10] = 0x00;
  giftest::AppendDescriptor(noTable, 2, 1);
  giftest::AppendRaster(noTable, 2, {{4, 3}, {1, 3}, {5, 3}});
  Bytes trailerFirst = giftest::Header("GIF87a", 2, 1, Greys(2));
  trailerFirst.push_back(0x3B);
  giftest::AppendDescriptor(trailerFirst, 2, 1);
  Bytes extensionThenEnd = giftest::Header("GIF89a", 2, 1, Greys(2));
  // The sub-block promises three bytes and the file ends after one, so skipping it must stop at
  // the end of the data.
  extensionThenEnd.insert(extensionThenEnd.end(), {0x21, 0xFE, 3, 'a'});
  Bytes wide = giftest::Header("GIF87a", 2049, 1, Greys(2));
  giftest::AppendDescriptor(wide, 2049, 1);
  // Only a clear and an end code, so no pixel is ever produced: the refusal comes from the
  // declared width.
  giftest::AppendRaster(wide, 2, {{4, 3}, {5, 3}});

  const std::pair<const char*, Bytes> cases[] = {
      {"twelve bytes", Bytes(good.begin(), good.begin() + 12)},
      {"header only", headerOnly},
      {"digit in byte 5", edited(5, '7')},
      {"tilde in byte 5", edited(5, '~')},
      {"letter in byte 4", edited(4, 'a')},
      {"lower-case signature", edited(0, 'g')},
      {"no global colour table", noTable},
      {"colour table cut short", Bytes(good.begin(), good.begin() + 16)},
      {"trailer before the image", trailerFirst},
      {"unknown block", edited(19, 0x00)},
      {"end inside an extension", extensionThenEnd},
      {"descriptor cut short", Bytes(good.begin(), good.begin() + 25)},
      {"wider than the row buffer", wide},
  };
  // Guards the offset used above: if the image descriptor moved, the unknown block case would
  // change some other byte. The cut at 16 leaves one colour of two, and the cut at 25 leaves six
  // of the descriptor's ten bytes.
  ASSERT_EQ(good[19], 0x2C);
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Decode(file), nullptr);
  }
  // A null source is refused even with a length given, and a valid one with length 0.
  EXPECT_EQ(decoder_->DecodeToDib(nullptr, 10), nullptr);
  EXPECT_EQ(decoder_->DecodeToDib(good.data(), 0), nullptr);
}

struct RasterCase {
  const char* name;
  int width, height, minCodeSize;
  std::vector<Code> codes;
  // False leaves the file cut off after the codes, without the trailer byte.
  bool terminated;
  std::vector<std::uint8_t> pixels;
};

// Hand-made code streams with minimum code size 2: clear code 4, end code 5, first string 6;
// codes start 3 bits wide and widen to 4 once string 7 has been defined.
TEST_F(GifDecoderTest, DamagedOrUnusualRasterData) {
  // In the first case 2 defines string 6 as 1, 2 and 3 defines string 7, so the last code is 4
  // bits wide; the missing third row reads as 0. In the second, 6 stands for 1, 2 and completes
  // the row 1, 2, 1, while the 2 and 0 left over are dropped. A code not yet defined stands for
  // the previous string plus its first pixel, so 1 followed by 6 gives 1, 1, 1, and 7 is treated
  // the same way. Minimum code sizes 1 and 10 give an image of zeros.
  const RasterCase cases[] = {
      {"ends early: the rows completed so far",
       2,
       3,
       2,
       {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}},
       false,
       {1, 2, 3, 1, 0, 0}},
      {"ends inside a row: the partial row is not stored",
       3,
       2,
       2,
       {{4, 3}, {1, 3}, {2, 3}, {6, 3}, {0, 4}},
       false,
       {1, 2, 1, 0, 0, 0}},
      {"more rows than the height", 2, 1, 2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {5, 4}}, true, {1, 2}},
      {"first code after a clear not yet in the table",
       2,
       1,
       2,
       {{4, 3}, {7, 3}, {1, 3}, {5, 3}},
       true,
       {0, 1}},
      {"no clear code first", 3, 1, 2, {{1, 3}, {2, 3}, {6, 3}, {5, 3}}, true, {1, 2, 1}},
      {"two clear codes in a row",
       4,
       1,
       2,
       {{4, 3}, {4, 3}, {1, 3}, {2, 3}, {4, 3}, {4, 3}, {3, 3}, {0, 3}, {5, 3}},
       true,
       {1, 2, 3, 0}},
      {"code defining itself", 3, 1, 2, {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, true, {1, 1, 1}},
      {"code beyond the next free one", 3, 1, 2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, true, {1, 1, 1}},
      {"minimum code size 1", 2, 1, 1, {{2, 2}, {1, 2}, {1, 2}, {3, 2}}, true, {0, 0}},
      {"minimum code size 10", 2, 1, 10, {{1024, 11}, {1, 11}, {1, 11}, {1025, 11}}, true, {0, 0}},
      {"no codes at all", 2, 1, 2, {}, true, {0, 0}},
      {"end code only", 2, 1, 2, {{4, 3}, {5, 3}}, true, {0, 0}},
      {"zero width", 0, 2, 2, {{4, 3}, {1, 3}, {5, 3}}, true, {}},
  };
  for (const RasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = giftest::Header("GIF87a", c.width, c.height, Greys(4));
    giftest::AppendDescriptor(b, c.width, c.height);
    giftest::AppendRaster(b, c.minCodeSize, c.codes, c.terminated);
    if (c.terminated) b.push_back(0x3B);
    // DecodeOk insists on a block, so damaged raster data must still give a picture; only damage
    // before it makes decoding fail.
    EXPECT_EQ(DecodeOk(b).pixels, c.pixels);
  }
}

// Data sub-blocks end with a zero-length one; one that comes before the end code ends the image.
TEST_F(GifDecoderTest, EmptySubBlockEndsTheRasterData) {
  Bytes b = giftest::Header("GIF87a", 2, 3, Greys(4));
  giftest::AppendDescriptor(b, 2, 3);
  // Codes clear, 1, 2, 3 (3 bits) and 1 (4 bits) fill two bytes exactly; read on past the empty
  // sub-block, the stray one would give a third row of 1, 1.
  b.insert(b.end(), {2, 2, 0x8C, 0x16, 0, 1, 0x11, 0, 0x3B});
  // Codes are packed from the low bit up: 0x8C gives 4, then 1, then the two low bits of 2, and
  // 0x16 supplies the rest of 2, then 3, then 1 in its upper half. 0x11 after the empty sub-block
  // would read as two more 1 codes.
  EXPECT_EQ(DecodeOk(b).pixels, (std::vector<std::uint8_t>{1, 2, 3, 1, 0, 0}));
}

struct WideningCase {
  const char* name;
  // The first value is the number of clear codes at the start, the second whether a clear code is
  // sent when the table is full.
  giftest::EncodeOptions options;
  int colours;
};

// Random pixels fill the 4096-entry table many times over: codes widen to 12 bits, and then
// either a clear code starts again or the encoder goes on at 12 bits with the full table.
TEST_F(GifDecoderTest, CodesWidenToTwelveBits) {
  const WideningCase cases[] = {
      {"clear code when full", {1, true}, 4},
      {"full table kept", {1, false}, 4},
      {"full table kept, 256 colours", {1, false}, 256},
      {"two leading clear codes", {2, true}, 16},
  };
  for (const WideningCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 60,000 pixels without runs keep the strings short, so many codes are needed.
    const auto pixels = RandomPixels(300 * 200, c.colours, 99);
    const Bytes file = giftest::MakeGif(300, 200, Greys(c.colours), pixels, c.options);
    ASSERT_EQ(giftest::GiflibPixels(file), pixels) << "test encoder disagrees with giflib";
    EXPECT_EQ(DecodeOk(file).pixels, pixels);
  }
}

TEST_F(GifDecoderTest, BufferLifecycle) {
  // Already includes the decoder's own block and the input buffer that the fixture opened.
  const int blocks = platform::GlobalBlockCount();
  EXPECT_TRUE(decoder_->OpenBuffer());  // already open: no second buffer
  EXPECT_EQ(platform::GlobalBlockCount(), blocks);
  decoder_->CloseBuffer();
  // Only the input buffer goes; the block holding the decoder stays until the fixture frees it.
  EXPECT_EQ(platform::GlobalBlockCount(), blocks - 1);
  EXPECT_EQ(decoder_->inputReady, 0);
  EXPECT_EQ(Decode(WithSignature("GIF87a")), nullptr);  // no input buffer: nothing decodes
  decoder_->CloseBuffer();                              // twice is harmless
  // Opening again is enough to decode once more, with no Reset in between.
  ASSERT_TRUE(decoder_->OpenBuffer());
  EXPECT_EQ(DecodeOk(WithSignature("GIF87a")).pixels, (std::vector<std::uint8_t>{1, 0}));
}

// Sources longer than the input buffer are read through it in pieces.
TEST_F(GifDecoderTest, SourceLargerThanTheInputBuffer) {
  // Random values over 256 colours hardly compress, which makes the file long enough for the size
  // check below.
  const auto pixels = RandomPixels(400 * 300, 256, 5);
  const Bytes file = giftest::MakeGif(400, 300, Greys(256), pixels);
  // More than three buffers' worth means at least four fills, so a code or sub-block split between
  // two fills must be joined correctly.
  ASSERT_GT(file.size(), 3u * GifDecoder::kInputBufferSize);
  EXPECT_EQ(DecodeOk(file).pixels, pixels);
}

}  // namespace
