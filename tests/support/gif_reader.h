// Decodes GIF bytes with giflib, an implementation independent of ours.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

struct DecodedGif {
  bool ok = false;
  int width = 0;
  int height = 0;
  int colourResolution = 0;
  std::vector<GifColorType> colours;
  struct Image {
    int width, height;
    bool interlaced, localColours;
    int delay;  // hundredths of a second from a graphic control extension, -1 without one
    std::vector<std::uint8_t> pixels;
    int left = 0, top = 0;
    int transparent = -1;  // NO_TRANSPARENT_COLOR without one
    int disposal = 0;      // DISPOSAL_UNSPECIFIED without a graphic control extension
  };
  std::vector<Image> images;
  int loopCount = -1;  // from the looping application extension, -1 without one
};

inline DecodedGif DecodeWithGiflib(std::span<const std::uint8_t> bytes) {
  struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
  } source{bytes};
  auto read = [](GifFileType* gif, GifByteType* to, int count) -> int {
    auto* s = static_cast<Source*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), s->bytes.size() - s->at);
    std::memcpy(to, s->bytes.data() + s->at, n);
    s->at += n;
    return static_cast<int>(n);
  };
  int error = 0;
  auto close = [](GifFileType* g) { DGifCloseFile(g, nullptr); };
  std::unique_ptr<GifFileType, decltype(close)> gif(DGifOpen(&source, read, &error), close);
  DecodedGif out;
  if (!gif || DGifSlurp(gif.get()) != GIF_OK) return out;
  out.ok = true;
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  out.colourResolution = gif->SColorResolution;
  if (gif->SColorMap)
    out.colours.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const auto size = static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
    GraphicsControlBlock control{};
    const int delay = DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK ? control.DelayTime : -1;
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3)
        out.loopCount = data.Bytes[1] | (data.Bytes[2] << 8);
    }
    out.images.push_back({image.ImageDesc.Width, image.ImageDesc.Height, image.ImageDesc.Interlace,
                          image.ImageDesc.ColorMap != nullptr, delay,
                          std::vector<std::uint8_t>(image.RasterBits, image.RasterBits + size),
                          image.ImageDesc.Left, image.ImageDesc.Top,
                          delay >= 0 ? control.TransparentColor : -1, delay >= 0 ? control.DisposalMode : 0});
  }
  return out;
}

// The frames a viewer shows: each image drawn over the one before at its place, its transparent
// pixels leaving what was there. Only images left in place (or the first) can be shown so;
// an empty list for any other disposal.
inline std::vector<std::vector<std::uint8_t>> ShownFrames(const DecodedGif& gif) {
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<std::uint8_t> screen(static_cast<std::size_t>(gif.width) * gif.height, 0);
  for (const DecodedGif::Image& image : gif.images) {
    if (image.disposal != DISPOSE_DO_NOT && image.disposal != DISPOSAL_UNSPECIFIED) return {};
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
        if (pixel == image.transparent || image.left + x >= gif.width || image.top + y >= gif.height)
          continue;
        screen[static_cast<std::size_t>(image.top + y) * gif.width + image.left + x] = pixel;
      }
    }
    frames.push_back(screen);
  }
  return frames;
}
