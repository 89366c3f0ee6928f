// Writes GIF files: one global colour table of up to 256 colours and full-size frames of 8-bit
// colour indices, LZW-compressed with clear codes and codes of up to 12 bits.
//
// A single frame without animation options gives the plain GIF87a form that the comic strips
// use: header, global table, one image descriptor, raster data, trailer, and no extensions.
// A loop count, a frame delay or a second frame make it a GIF89a animation instead.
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
  struct Frame {
    std::uint16_t delay;
    std::vector<std::uint8_t> raster;  // minimum code size, sub-blocks, block terminator
  };

  GifEncoder(std::uint16_t width, std::uint16_t height, std::span<const GifColour> palette);
  bool Animated() const;

  std::uint16_t width_;
  std::uint16_t height_;
  std::vector<GifColour> palette_;
  int tableBits_;  // the table holds 2^tableBits_ entries
  std::optional<std::uint16_t> loopCount_;
  std::vector<Frame> frames_;
};

// One still image in the GIF87a form; empty when GifEncoder refuses the arguments.
std::vector<std::uint8_t> EncodeGif(std::uint16_t width, std::uint16_t height,
                                    std::span<const GifColour> palette,
                                    std::span<const std::uint8_t> indices);
