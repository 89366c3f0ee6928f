// The --record option: the scene, rendered headless, as an animated GIF in the scene's own
// palette.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "media/gif_encoder.h"
#include "platform/surface.h"

// Composed pixels (0x00RRGGBB) to indices of a palette of up to 256 colours. The scene draws
// almost only palette colours, so exact matches are looked up once and cached; any other
// colour takes the nearest entry (smallest squared distance, the lowest index on a tie).
class PaletteMap {
 public:
  explicit PaletteMap(std::span<const GifColour> palette);
  std::uint8_t IndexOf(std::uint32_t pixel);

 private:
  std::uint8_t Nearest(std::uint32_t pixel) const;

  std::vector<GifColour> palette_;
  std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};

// Frame k of a recording at `framesPerSecond` is taken at the scene time FrameTime(k + 1):
// the end of its interval, whole milliseconds, so that timers can wait for it.
std::uint32_t FrameTime(std::uint32_t frame, std::uint32_t framesPerSecond);
// How long frame k shows, in the hundredths of a second that GIF counts in. The delays of
// the frames add up to the recording's length without drift (15 frames a second give 7, 6, 7).
std::uint16_t FrameDelay(std::uint32_t frame, std::uint32_t framesPerSecond);

// An animated GIF built frame by frame and written at the end. The file is first created as
// a temporary file beside the target, so an unwritable place is found before anything is
// rendered and an older file of that name survives until the new one is complete.
class GifRecorder {
 public:
  // Nothing, with the reason in `error`, when the file cannot be written there.
  static std::optional<GifRecorder> Open(const std::string& path, std::string* error);
  GifRecorder(GifRecorder&& other) noexcept;
  GifRecorder& operator=(GifRecorder&&) = delete;
  GifRecorder(const GifRecorder&) = delete;
  ~GifRecorder();  // a recording never finished leaves no temporary file behind

  // The first frame fixes the size and the palette.
  bool AddFrame(const platform::Surface& screen, std::span<const GifColour> palette, std::uint16_t delay);
  std::size_t frameCount() const { return encoder_ ? encoder_->frameCount() : 0; }
  // Writes the animation and puts it in place; false with the reason in `error`.
  bool Finish(std::string* error);

 private:
  GifRecorder(std::string path, std::string temporary, int fd);

  std::string path_;
  std::string temporary_;
  int fd_;
  std::optional<GifEncoder> encoder_;
  std::optional<PaletteMap> map_;
  std::vector<std::uint8_t> indices_;
};

// Records the scene of this run: call before the saver window is made. Frames are taken on
// timers of the window system for `seconds` of scene time, then the saver window is closed.
// A progress line goes to the terminal. False with the reason when the file cannot be written.
bool StartRecording(const std::string& path, std::uint32_t seconds, std::string* error);
// Writes the file after the message loop ended (the frames so far, when the scene was closed
// early); false with the reason when nothing could be written.
bool FinishRecording(std::string* error);
