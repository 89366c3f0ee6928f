// The decoded strip as a device bitmap, and nothing left behind either way.
#include <gtest/gtest.h>

#include "platform/windows.h"
#include "tests/media/gif_decoder_fixture.h"

namespace {

using giftest::Bytes;
using giftest::GifDecoderTest;
using giftest::Rgb;

TEST_F(GifDecoderTest, DecodeGifToBitmapKeepsTheColoursWithoutAPalette) {
  const std::vector<Rgb> greys = {{255, 255, 255}, {0xBD, 0xBD, 0xBD}, {0x52, 0x52, 0x52}, {0, 0, 0}};
  const int w = 5, h = 3;
  // Three rows of five indices, top row first, so pixel (x, y) is entry y * 5 + x. The rows
  // differ, so a picture turned upside down would fail.
  const std::vector<std::uint8_t> pixels = {0, 1, 2, 3, 0, 3, 3, 3, 1, 1, 2, 0, 1, 0, 2};
  const Bytes file = giftest::MakeGif(w, h, greys, pixels);
  const int objects = platform::GdiObjectCount();

  HBITMAP bitmap = DecodeGifToBitmap(file.data(), static_cast<DWORD>(file.size()), nullptr, decoder_);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, w);
  EXPECT_EQ(info.bmHeight, h);
  // GetPixel needs a device context, so the bitmap is selected into a memory one.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb& c = greys[pixels[y * w + x]];
      EXPECT_EQ(GetPixel(dc, x, y), RGB(c[0], c[1], c[2])) << x << "," << y;
    }
  }
  // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_EQ(platform::GdiObjectCount(), objects);

  // Stops one byte short of the 13 that a GIF's signature and screen descriptor take, so decoding
  // fails early; that path must not leave an object behind either.
  const Bytes notAGif(file.begin(), file.begin() + 12);
  EXPECT_EQ(DecodeGifToBitmap(notAGif.data(), static_cast<DWORD>(notAGif.size()), nullptr, decoder_),
            nullptr);
  EXPECT_EQ(platform::GdiObjectCount(), objects);
}

}  // namespace
