// Raster operations on 32-bit 1920 x 1080 buffers, each beside a memcpy of the same
// destination bytes: the physical limit of the operation.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gdi.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSpriteW = 100, kSpriteH = 80;

struct Memory {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  Memory(int w, int h, int bits)
      : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(w, h, 1, bits, nullptr)) {
    previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(30, 60, 90));
    RECT all{0, 0, std::int16_t(w), std::int16_t(h)};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Memory() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// Sprite positions spread over the frame, none aligned to a byte of the mask.
int SpriteX(int i) {
  return (i * 397 + 3) % (kWidth - kSpriteW);
}
int SpriteY(int i) {
  return (i * 211 + 5) % (kHeight - kSpriteH);
}

void FullFrameCopy(benchmark::State& state) {
  Memory source(kWidth, kHeight, 32), dest(kWidth, kHeight, 32);
  for (auto _ : state) BitBlt(dest.dc, 0, 0, kWidth, kHeight, source.dc, 0, 0, SRCCOPY);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void FullFrameMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> source(kWidth * kHeight, 1), dest(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(dest.data(), source.data(), dest.size() * 4);
    benchmark::DoNotOptimize(dest.data());
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void RectCopy(benchmark::State& state) {
  Memory source(kWidth, kHeight, 32), dest(kWidth, kHeight, 32);
  int i = 0;
  for (auto _ : state) {
    BitBlt(dest.dc, SpriteX(i), SpriteY(i), kSpriteW, kSpriteH, source.dc, SpriteX(i), SpriteY(i), SRCCOPY);
    ++i;
  }
  state.SetBytesProcessed(state.iterations() * kSpriteW * kSpriteH * 4);
}

// The same rectangles, row by row with memcpy.
void RectMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> source(kWidth * kHeight, 1), dest(kWidth * kHeight);
  int i = 0;
  for (auto _ : state) {
    std::size_t at = std::size_t(SpriteY(i)) * kWidth + SpriteX(i);
    for (int y = 0; y < kSpriteH; ++y)
      std::memcpy(&dest[at + y * kWidth], &source[at + y * kWidth], kSpriteW * 4);
    benchmark::DoNotOptimize(dest.data());
    ++i;
  }
  state.SetBytesProcessed(state.iterations() * kSpriteW * kSpriteH * 4);
}

// The stage's sprite draw: monochrome mask with SRCAND, then the colour image with SRCINVERT.
// The sprite through its mask as two raster operations, or as the one pass of MaskedImageBlt;
// all over the frame, or always at one place, as the stage draws into an area it has just copied.
void MaskedSprite(benchmark::State& state, bool onePass, bool inCache) {
  Memory mask(kSpriteW, kSpriteH, 1), image(kSpriteW, kSpriteH, 32), dest(kWidth, kHeight, 32);
  for (int y = 0; y < kSpriteH; ++y)
    for (int x = 0; x < kSpriteW; ++x) SetPixel(mask.dc, x, y, (x * y) % 3 ? RGB(255, 255, 255) : 0);
  int i = 0;
  for (auto _ : state) {
    const int x = inCache ? 101 : SpriteX(i), y = inCache ? 57 : SpriteY(i);
    if (onePass) {
      MaskedImageBlt(dest.dc, x, y, kSpriteW, kSpriteH, mask.dc, image.dc, 0, 0);
    } else {
      BitBlt(dest.dc, x, y, kSpriteW, kSpriteH, mask.dc, 0, 0, SRCAND);
      BitBlt(dest.dc, x, y, kSpriteW, kSpriteH, image.dc, 0, 0, SRCINVERT);
    }
    ++i;
  }
  state.SetBytesProcessed(state.iterations() * kSpriteW * kSpriteH * 4);
}

// One line of dialog text, the glyphs written pixel by pixel into a colour bitmap.
void TextLine(benchmark::State& state) {
  Memory dest(640, 48, 32);
  SetTextColor(dest.dc, RGB(250, 250, 250));
  constexpr char kLine[] = "The quick brown fish swims over the lazy squid, 0123456789.";
  for (auto _ : state) {
    RECT box{4, 4, 636, 44};
    DrawText(dest.dc, kLine, -1, &box, DT_SINGLELINE | DT_NOPREFIX);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sizeof kLine - 1));
}

}  // namespace

BENCHMARK(FullFrameCopy);
BENCHMARK(FullFrameMemcpy);
BENCHMARK(RectCopy);
BENCHMARK(RectMemcpy);
BENCHMARK_CAPTURE(MaskedSprite, TwoRasterOperations, false, false);
BENCHMARK_CAPTURE(MaskedSprite, OnePass, true, false);
BENCHMARK_CAPTURE(MaskedSprite, TwoRasterOperationsInCache, false, true);
BENCHMARK_CAPTURE(MaskedSprite, OnePassInCache, true, true);
BENCHMARK(TextLine);
