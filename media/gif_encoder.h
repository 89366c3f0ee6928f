// Writes GIF files: one global colour table of up to 256 colours and full-size frames of 8-bit
// colour indices, LZW-compressed with clear codes and codes of up to 12 bits.
//
// A single frame without animation options gives the plain GIF87a form that the comic strips
// use: header, global table, one image descriptor, raster data, trailer, and no extensions.
// A loop count, a frame delay or a second frame make it a GIF89a animation instead. Every
// frame after the first is written as the box of what changed since the one before, left in
// place for the next, with the unchanged pixels inside the box transparent where an index is
// free for that: a decoder that shows each frame over the last one shows the frames given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct GifColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

class GifEncoder {
 public:
  static constexpr std::size_t kMaxColours = 256;

  // Nothing when the size is zero or the palette is empty or holds more than 256 colours.
  // The stored table is the palette padded with black to the next power of two (at least 4).
  static std::optional<GifEncoder> Create(std::uint16_t width, std::uint16_t height,
                                          std::span<const GifColour> palette);

  // Playback repeats of the animation, 0 for ever; writes the looping application extension.
  void SetLoopCount(std::uint16_t count) { loopCount_ = count; }

  // Appends a frame of width x height indices, rows top to bottom. delay is in hundredths of a
  // second. In an animation every frame gets a graphic control extension with its delay.
  // False (and nothing appended) when the size is wrong or an index lies outside the palette.
  bool AddFrame(std::span<const std::uint8_t> indices, std::uint16_t delay = 0);

  std::size_t frameCount() const { return frames_.size(); }

  // The whole file. Without frames there is nothing to write and the result is empty.
  std::vector<std::uint8_t> Finish() const;

 private:
  struct Box {
    std::uint16_t left = 0, top = 0, width = 0, height = 0;
  };
  struct Frame {
    std::uint16_t delay;
    Box box;
    int transparent;                   // the index that leaves a pixel as it was, or -1
    std::vector<std::uint8_t> raster;  // minimum code size, sub-blocks, block terminator
  };

  // The frame as what changed since last_: the box of the pixels that differ (one pixel when
  // none does), the index written for those inside it that do not (-1 when every index is in
  // use among the changed ones, which are then all written as they are), and its raster.
  Frame ChangesFrom(std::span<const std::uint8_t> indices, std::uint16_t delay) const;

  GifEncoder(std::uint16_t width, std::uint16_t height, std::span<const GifColour> palette);
  bool Animated() const;

  std::uint16_t width_;
  std::uint16_t height_;
  std::vector<GifColour> palette_;
  int tableBits_;  // the table holds 2^tableBits_ entries
  std::optional<std::uint16_t> loopCount_;
  std::vector<Frame> frames_;
  std::vector<std::uint8_t> last_;  // the last frame given, whole
};

// One still image in the GIF87a form; empty when GifEncoder refuses the arguments.
std::vector<std::uint8_t> EncodeGif(std::uint16_t width, std::uint16_t height,
                                    std::span<const GifColour> palette,
                                    std::span<const std::uint8_t> indices);
