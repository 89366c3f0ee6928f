// The decoder under test in a zero-filled global block, as the scene keeps it, and its DIBs read
// back field by field.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "media/gif_decoder.h"
#include "platform/kernel.h"
#include "tests/media/gif_test_files.h"

namespace giftest {

inline std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A packed DIB read back field by field from its bytes.
struct Dib {
  std::uint32_t size, width, height, compression, sizeImage, xPels, yPels, clrUsed, clrImportant;
  int planes, bitCount;
  std::vector<Rgb> colours;          // red, green, blue
  std::vector<std::uint8_t> pixels;  // one index per pixel, rows top down
  std::size_t blockSize;
  int rowBytes;
};

inline Dib ReadDib(HGLOBAL block) {
  Dib d{};
  d.blockSize = GlobalSize(block);
  const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
  d.size = Le32(p);
  d.width = Le32(p + 4);
  d.height = Le32(p + 8);
  d.planes = Le16(p + 12);
  d.bitCount = Le16(p + 14);
  d.compression = Le32(p + 16);
  d.sizeImage = Le32(p + 20);
  d.xPels = Le32(p + 24);
  d.yPels = Le32(p + 28);
  d.clrUsed = Le32(p + 32);
  d.clrImportant = Le32(p + 36);
  const std::uint8_t* quad = p + 40;
  for (std::uint32_t i = 0; i < d.clrUsed; ++i, quad += 4) d.colours.push_back({quad[2], quad[1], quad[0]});
  d.rowBytes = static_cast<int>(((d.width * d.bitCount + 31) / 32) * 4);
  const std::uint8_t* bits = quad;
  for (std::uint32_t y = 0; y < d.height; ++y) {
    const std::uint8_t* row = bits + (d.height - 1 - y) * d.rowBytes;  // bottom-up
    for (std::uint32_t x = 0; x < d.width; ++x) {
      const std::uint32_t bit = x * d.bitCount;
      const int shift = 8 - d.bitCount - static_cast<int>(bit % 8);
      d.pixels.push_back(static_cast<std::uint8_t>((row[bit / 8] >> shift) & ((1 << d.bitCount) - 1)));
    }
  }
  GlobalUnlock(block);
  return d;
}

inline std::vector<Rgb> Greys(int n) {
  std::vector<Rgb> colours;
  for (int i = 0; i < n; ++i) {
    const auto v = static_cast<std::uint8_t>(255 - i * 255 / std::max(1, n - 1));
    colours.push_back({v, static_cast<std::uint8_t>(v ^ 0x11), static_cast<std::uint8_t>(i)});
  }
  return colours;
}

inline std::vector<std::uint8_t> RandomPixels(int count, int colours, unsigned seed, int runLength = 1) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> pixels(count);
  for (int i = 0; i < count; i += runLength) {
    const auto v = static_cast<std::uint8_t>(random() % colours);
    for (int j = i; j < std::min(count, i + runLength); ++j) pixels[j] = v;
  }
  return pixels;
}

// The decoder lives in a zero-filled global block, as the scene keeps it.
class GifDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    blocksBefore_ = platform::GlobalBlockCount();
    block_ = GlobalAlloc(GHND, sizeof(GifDecoder));
    decoder_ = static_cast<GifDecoder*>(GlobalLock(block_));
    ASSERT_NE(decoder_, nullptr);
    decoder_->Reset();
    ASSERT_TRUE(decoder_->OpenBuffer());
  }
  void TearDown() override {
    decoder_->CloseBuffer();
    GlobalUnlock(block_);
    GlobalFree(block_);
    EXPECT_EQ(platform::GlobalBlockCount(), blocksBefore_);
  }

  HGLOBAL Decode(const Bytes& file) {
    return decoder_->DecodeToDib(file.data(), static_cast<DWORD>(file.size()));
  }

  // Decodes a file that must decode, and frees the block.
  Dib DecodeOk(const Bytes& file) {
    HGLOBAL block = Decode(file);
    EXPECT_NE(block, nullptr);
    if (!block) return {};
    Dib dib = ReadDib(block);
    GlobalFree(block);
    return dib;
  }

  HGLOBAL block_ = nullptr;
  GifDecoder* decoder_ = nullptr;
  int blocksBefore_ = 0;
};

}  // namespace giftest
