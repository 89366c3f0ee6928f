// Every comic strip the build generates decodes to the pixels giflib reads from it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/media/gif_decoder_fixture.h"

namespace {

using giftest::Bytes;
using giftest::GifDecoderTest;

// The tests run in the build folder, where the strips are generated.
Bytes ReadStrip(int number) {
  std::ifstream in("resources/generated/comic" + std::to_string(number) + ".gif", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST_F(GifDecoderTest, ComicStripsDecodeAsGiflibReadsThem) {
  for (int number = 1; number <= 25; ++number) {
    SCOPED_TRACE("comic" + std::to_string(number));
    const Bytes file = ReadStrip(number);
    ASSERT_FALSE(file.empty()) << "strip missing from resources/generated";
    const giftest::GiflibImage reference = giftest::GiflibDecode(file);
    ASSERT_EQ(reference.pixels.size(), 370u * 470u);
    const giftest::Dib dib = DecodeOk(file);
    EXPECT_EQ(dib.bitCount, 4);
    EXPECT_EQ(dib.sizeImage, 88360u);
    ASSERT_EQ(dib.colours.size(), 16u);
    for (std::size_t i = 0; i < reference.colours.size(); ++i)
      EXPECT_EQ(dib.colours[i], reference.colours[i]);
    EXPECT_EQ(dib.pixels, reference.pixels);
  }
}

}  // namespace
