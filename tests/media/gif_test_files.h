// GIF files built in the tests: the header and blocks byte by byte, raster data from explicit
// codes (each with its width in bits) or from a plain LZW encoder, and giflib's decode as an
// independent reference.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace giftest {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;
struct Code {
  int value;
  int bits;
};

// "GIF87a"-style header with a logical screen of w x h and a global table of `colours`
// (its size must be a power of two from 2 to 256).
inline Bytes Header(std::string_view signature, int w, int h, const std::vector<Rgb>& colours) {
  int bits = 0;
  while ((2 << bits) < static_cast<int>(colours.size())) ++bits;
  // Room for the whole header first, then byte by byte: GCC 12 misjudges the bounds of a
  // growing vector's range insert at -O2 and above.
  Bytes b(signature.begin(), signature.end());
  b.reserve(signature.size() + 7 + 3 * colours.size());
  for (std::uint8_t byte : {std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(h), std::uint8_t(h >> 8),
                            std::uint8_t(0x80 | bits),  // global table follows, 2^(bits+1) entries
                            std::uint8_t(0),            // background colour
                            std::uint8_t(0)})           // aspect
    b.push_back(byte);
  for (const Rgb& c : colours) b.insert(b.end(), c.begin(), c.end());
  return b;
}

inline void AppendDescriptor(Bytes& b, int w, int h, std::uint8_t packed = 0) {
  b.insert(b.end(), {0x2C, 0, 0, 0, 0, std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(h),
                     std::uint8_t(h >> 8), packed});
}

// Packs codes least significant bit first and splits them into sub-blocks of at most 255 bytes;
// a terminator follows unless `terminate` is false.
inline void AppendRaster(Bytes& b, int minCodeSize, const std::vector<Code>& codes, bool terminate = true) {
  Bytes data;
  std::uint32_t acc = 0;
  int n = 0;
  for (const Code& c : codes) {
    acc |= static_cast<std::uint32_t>(c.value) << n;
    n += c.bits;
    while (n >= 8) {
      data.push_back(static_cast<std::uint8_t>(acc));
      acc >>= 8;
      n -= 8;
    }
  }
  if (n > 0) data.push_back(static_cast<std::uint8_t>(acc));
  b.push_back(static_cast<std::uint8_t>(minCodeSize));
  for (std::size_t i = 0; i < data.size(); i += 255) {
    const std::size_t count = std::min<std::size_t>(255, data.size() - i);
    b.push_back(static_cast<std::uint8_t>(count));
    b.insert(b.end(), data.begin() + i, data.begin() + i + count);
  }
  if (terminate) b.push_back(0);
}

struct EncodeOptions {
  int leadingClears = 1;      // clear codes before the first pixel
  bool clearWhenFull = true;  // false: keep coding at 12 bits with a full table
};

// A plain GIF LZW encoder, independent of the decoder under test.
inline std::vector<Code> LzwEncode(const std::vector<std::uint8_t>& pixels, int m,
                                   EncodeOptions options = {}) {
  const int clear = 1 << m;
  std::vector<Code> out;
  int size = m + 1;
  int next = clear + 2;
  std::map<std::pair<int, int>, int> table;
  for (int i = 0; i < options.leadingClears; ++i) out.push_back({clear, size});
  if (pixels.empty()) {
    out.push_back({clear + 1, size});
    return out;
  }
  int prefix = pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const int p = pixels[i];
    if (auto it = table.find({prefix, p}); it != table.end()) {
      prefix = it->second;
      continue;
    }
    out.push_back({prefix, size});
    if (next < 4096) {
      table[{prefix, p}] = next++;
      if (next > (1 << size) && size < 12) ++size;
    }
    if (next == 4096 && options.clearWhenFull) {
      out.push_back({clear, size});
      table.clear();
      next = clear + 2;
      size = m + 1;
    }
    prefix = p;
  }
  out.push_back({prefix, size});
  out.push_back({clear + 1, size});
  return out;
}

// A whole single-image GIF87a file of the given pixels (one index per pixel, rows top down).
inline Bytes MakeGif(int w, int h, const std::vector<Rgb>& colours, const std::vector<std::uint8_t>& pixels,
                     EncodeOptions options = {}) {
  Bytes b = Header("GIF87a", w, h, colours);
  AppendDescriptor(b, w, h);
  int m = 2;
  while ((1 << m) < static_cast<int>(colours.size())) ++m;
  AppendRaster(b, m, LzwEncode(pixels, m, options));
  b.push_back(0x3B);
  return b;
}

struct GiflibImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // the first image's indices; empty when giflib refuses the file
  std::vector<Rgb> colours;          // the global colour table
};

inline GiflibImage GiflibDecode(const Bytes& file) {
  struct Source {
    const Bytes* bytes;
    std::size_t at;
  } source{&file, 0};
  auto read = [](GifFileType* gif, GifByteType* to, int count) -> int {
    auto* s = static_cast<Source*>(gif->UserData);
    const int n = static_cast<int>(std::min<std::size_t>(count, s->bytes->size() - s->at));
    std::copy_n(s->bytes->data() + s->at, n, to);
    s->at += n;
    return n;
  };
  int error = 0;
  GifFileType* gif = DGifOpen(&source, read, &error);
  if (!gif) return {};
  GiflibImage result;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& image = gif->SavedImages[0];
    result.width = image.ImageDesc.Width;
    result.height = image.ImageDesc.Height;
    result.pixels.assign(image.RasterBits, image.RasterBits + result.width * result.height);
    if (const ColorMapObject* map = gif->SColorMap) {
      for (int i = 0; i < map->ColorCount; ++i) {
        result.colours.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
      }
    }
  }
  DGifCloseFile(gif, &error);
  return result;
}

inline std::vector<std::uint8_t> GiflibPixels(const Bytes& file) {
  return GiflibDecode(file).pixels;
}

}  // namespace giftest
