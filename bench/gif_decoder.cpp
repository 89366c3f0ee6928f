// Decoded pixels per second of the GIF decoder beside giflib, on the same files in the same run:
// a comic strip (the generated COMIC1 when the build has made it, else a strip-like drawing of
// the same size and four greys) and a large 256-colour picture.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "media/gif_decoder.h"
#include "media/gif_encoder.h"
#include "platform/kernel.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct TestFile {
  Bytes bytes;
  int pixels = 0;
  const char* label = "";
};

// The strips are generated into <build>/resources/generated; the benchmark runs from <build>/bench.
Bytes ReadGeneratedStrip() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::ifstream in(exe.parent_path().parent_path() / "resources/generated/comic1.gif", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Panels with black frames, grey fills, round outlined figures and rows of lettering on white:
// long runs broken by short detail, like a drawn strip.
Bytes DrawStripLikeImage() {
  constexpr int kW = 370, kH = 470;
  std::vector<std::uint8_t> px(kW * kH, 0);  // 0 white, 1 light grey, 2 dark grey, 3 black
  auto at = [&](int x, int y) -> std::uint8_t& { return px[y * kW + x]; };
  for (int panel = 0; panel < 3; ++panel) {
    const int top = 8 + panel * 154, bottom = top + 146;
    for (int y = top; y < bottom; ++y) {
      for (int x = 8; x < kW - 8; ++x) {
        const bool frame = y < top + 2 || y >= bottom - 2 || x < 10 || x >= kW - 10;
        if (frame)
          at(x, y) = 3;
        else if (y > bottom - 30)
          at(x, y) = 1;  // sea floor band
      }
    }
    for (int figure = 0; figure < 2; ++figure) {
      const int cx = 90 + figure * 170 + panel * 13, cy = top + 85, r = 30 + panel * 4;
      for (int y = cy - r - 2; y <= cy + r + 2; ++y) {
        for (int x = cx - r - 2; x <= cx + r + 2; ++x) {
          const double d = std::hypot(x - cx, (y - cy) * 1.2);
          if (d <= r + 2) at(x, y) = d > r ? 3 : ((x + y) % 7 == 0 ? 2 : 1);
        }
      }
      at(cx - r / 3, cy - r / 3) = 3;
    }
    for (int line = 0; line < 3; ++line) {  // lettering in a speech balloon
      const int y0 = top + 10 + line * 9;
      for (int x = 30; x < 330; ++x) {
        for (int y = y0; y < y0 + 6; ++y) {
          if (((x * 7 + y * 3 + line) % 11) < 3 && (x / 6) % 5 != 0) at(x, y) = 3;
        }
      }
    }
  }
  const GifColour greys[] = {{255, 255, 255}, {0xBD, 0xBD, 0xBD}, {0x52, 0x52, 0x52}, {0, 0, 0}};
  return EncodeGif(kW, kH, greys, px);
}

// A smooth colour field with fine noise, the hard case of many short strings.
Bytes DrawLarge256Image() {
  constexpr int kW = 1024, kH = 768;
  std::vector<GifColour> palette(256);
  for (int i = 0; i < 256; ++i) {
    palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                  static_cast<std::uint8_t>((i * 5) & 255)};
  }
  std::vector<std::uint8_t> px(kW * kH);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      noise = noise * 1103515245 + 12345;
      const double v = 127.5 + 100 * std::sin(x / 90.0) * std::cos(y / 70.0) + ((noise >> 16) % 9) - 4;
      px[y * kW + x] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
    }
  }
  return EncodeGif(kW, kH, palette, px);
}

const TestFile& Strip() {
  static const TestFile file = [] {
    TestFile f;
    f.bytes = ReadGeneratedStrip();
    f.label = "COMIC1";
    if (f.bytes.empty()) {
      f.bytes = DrawStripLikeImage();
      f.label = "strip-like drawing";
    }
    f.pixels = 370 * 470;
    return f;
  }();
  return file;
}

const TestFile& Large256() {
  static const TestFile file{DrawLarge256Image(), 1024 * 768, "1024x768, 256 colours"};
  return file;
}

void DecodeWithOurs(benchmark::State& state, const TestFile& file) {
  HGLOBAL block = GlobalAlloc(GHND, sizeof(GifDecoder));
  auto* decoder = static_cast<GifDecoder*>(GlobalLock(block));
  decoder->Reset();
  decoder->OpenBuffer();
  for (auto _ : state) {
    HGLOBAL dib = decoder->DecodeToDib(file.bytes.data(), static_cast<DWORD>(file.bytes.size()));
    if (!dib) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(dib);
    GlobalFree(dib);
  }
  decoder->CloseBuffer();
  GlobalUnlock(block);
  GlobalFree(block);
  state.SetItemsProcessed(state.iterations() * file.pixels);
  state.SetLabel(file.label);
}

// giflib at its fastest: rows straight into one reused buffer, no saved images.
void DecodeWithGiflib(benchmark::State& state, const TestFile& file) {
  struct Source {
    const Bytes* bytes;
    std::size_t at;
  };
  auto read = [](GifFileType* gif, GifByteType* to, int count) -> int {
    auto* s = static_cast<Source*>(gif->UserData);
    const int n = static_cast<int>(std::min<std::size_t>(count, s->bytes->size() - s->at));
    std::copy_n(s->bytes->data() + s->at, n, to);
    s->at += n;
    return n;
  };
  std::vector<GifPixelType> pixels(file.pixels);
  for (auto _ : state) {
    Source source{&file.bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read, &error);
    GifRecordType record;
    bool ok = false;
    while (gif && DGifGetRecordType(gif, &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
      if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) break;
      const int w = gif->Image.Width;
      ok = true;
      for (int y = 0; y < gif->Image.Height && ok; ++y)
        ok = DGifGetLine(gif, pixels.data() + y * w, w) == GIF_OK;
      break;
    }
    if (!ok) state.SkipWithError("giflib failed");
    benchmark::DoNotOptimize(pixels.data());
    DGifCloseFile(gif, &error);
  }
  state.SetItemsProcessed(state.iterations() * file.pixels);
  state.SetLabel(file.label);
}

void BM_Strip_Ours(benchmark::State& state) {
  DecodeWithOurs(state, Strip());
}
void BM_Strip_Giflib(benchmark::State& state) {
  DecodeWithGiflib(state, Strip());
}
void BM_Large256_Ours(benchmark::State& state) {
  DecodeWithOurs(state, Large256());
}
void BM_Large256_Giflib(benchmark::State& state) {
  DecodeWithGiflib(state, Large256());
}

BENCHMARK(BM_Strip_Ours);
BENCHMARK(BM_Strip_Giflib);
BENCHMARK(BM_Large256_Ours);
BENCHMARK(BM_Large256_Giflib);

}  // namespace
