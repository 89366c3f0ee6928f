/*
 * Records the headless scene as an animated GIF. StartRecording opens the output and sets a
 * one-shot timer; TakeFrame adds the current screen and sets the next timer, until the wanted
 * frames are taken or one fails, and then ends the saver. FinishRecording, called once the message
 * loop is over, has GifRecorder encode the frames and move the file into place. The single
 * `recording` object carries the state between these steps, so nothing is captured or written
 * unless StartRecording succeeded.
 */
#include "shell/recorder.h"
#include "shell/input_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "stage/stage.h"

namespace {

constexpr std::uint32_t kFramesPerSecond = 15;

// Rounds to the nearest whole number by adding half the denominator: 1000 / 15 becomes (1000 + 7)
// / 15 = 67. The 64-bit numerator keeps a large frame number times 1000 from overflowing.
std::uint32_t Rounded(std::uint64_t numerator, std::uint32_t denominator) {
  return static_cast<std::uint32_t>((numerator + denominator / 2) / denominator);
}

std::string Reason() {
  return std::strerror(errno);
}

}  // namespace

// Seeds the cache with the palette itself, so that an exact colour never reaches the search in
// Nearest.
PaletteMap::PaletteMap(std::span<const GifColour> palette) : palette_(palette.begin(), palette.end()) {
  // Walked backwards so that the lowest index of a colour that appears twice wins.
  for (std::size_t i = palette_.size(); i-- > 0;) {
    const GifColour& c = palette_[i];
    cache_[(std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue] =
        static_cast<std::uint8_t>(i);
  }
}

std::uint8_t PaletteMap::IndexOf(std::uint32_t pixel) {
  // The top byte is no part of the colour; without the mask, equal colours could miss the cache.
  pixel &= 0xFFFFFF;
  // The 0 is only a placeholder: a colour not seen before gets its real index on the next line,
  // and later calls find it in the cache.
  const auto [place, added] = cache_.try_emplace(pixel, 0);
  if (added) place->second = Nearest(pixel);
  return place->second;
}

// Tries every entry. The largest distance, 3 * 255 * 255 = 195075, fits an int easily, and an
// empty palette gives index 0.
std::uint8_t PaletteMap::Nearest(std::uint32_t pixel) const {
  const int red = static_cast<int>(pixel >> 16), green = static_cast<int>((pixel >> 8) & 0xFF),
            blue = static_cast<int>(pixel & 0xFF);
  std::size_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const int dr = red - palette_[i].red, dg = green - palette_[i].green, db = blue - palette_[i].blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint32_t FrameTime(std::uint32_t frame, std::uint32_t framesPerSecond) {
  return Rounded(std::uint64_t{frame} * 1000, framesPerSecond);
}

// Subtracts the rounded start from the rounded end instead of rounding each length. At 15 frames a
// second the ends fall at 7, 13 and 20, so rounding errors cannot add up.
std::uint16_t FrameDelay(std::uint32_t frame, std::uint32_t framesPerSecond) {
  return static_cast<std::uint16_t>(Rounded(std::uint64_t{frame + 1} * 100, framesPerSecond) -
                                    Rounded(std::uint64_t{frame} * 100, framesPerSecond));
}

std::optional<GifRecorder> GifRecorder::Open(const std::string& path, std::string* error) {
  struct stat existing {};
  // A failing stat is not an error here: the file usually does not exist yet, and a bad directory
  // shows when the temporary file is made.
  if (stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      *error = "cannot write the recording " + path + ": it is a directory";
      return std::nullopt;
    }
    // The recording replaces the file in the end: a device or a FIFO would become a GIF.
    if (!S_ISREG(existing.st_mode)) {
      *error = "cannot write the recording " + path + ": it is not a regular file";
      return std::nullopt;
    }
    // Renaming over a file needs rights to its directory only, so a read-only file would be
    // replaced without this check.
    if (access(path.c_str(), W_OK) != 0) {
      *error = "cannot write the recording " + path + ": " + Reason();
      return std::nullopt;
    }
  }
  // Being in the target's directory keeps both names on one file system, which rename requires.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot write the recording " + path + ": " + Reason();
    return std::nullopt;
  }
  // mkstemp makes the file private; a recording is an ordinary file.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
  // file mode 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return GifRecorder(path, std::move(temporary), fd);
}

GifRecorder::GifRecorder(std::string path, std::string temporary, int fd)
    : path_(std::move(path)), temporary_(std::move(temporary)), fd_(fd) {}

GifRecorder::GifRecorder(GifRecorder&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      fd_(other.fd_),
      encoder_(std::move(other.encoder_)),
      map_(std::move(other.map_)),
      indices_(std::move(other.indices_)) {
  // The moved-from object must give up the descriptor, or its destructor would close it and delete
  // the temporary file still in use.
  other.fd_ = -1;
}

GifRecorder::~GifRecorder() {
  // A descriptor of -1 means that the file was finished with or handed to another object.
  if (fd_ < 0) return;
  close(fd_);
  unlink(temporary_.c_str());
}

bool GifRecorder::AddFrame(const platform::Surface& screen, std::span<const GifColour> palette,
                           std::uint16_t delay) {
  if (!encoder_) {
    if (screen.width > 0xFFFF || screen.height > 0xFFFF) return false;
    encoder_ = GifEncoder::Create(static_cast<std::uint16_t>(screen.width),
                                  static_cast<std::uint16_t>(screen.height), palette);
    if (!encoder_) return false;
    encoder_->SetLoopCount(0);
    map_.emplace(palette);
    indices_.resize(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height));
  }
  if (indices_.size() != static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height))
    return false;
  std::uint8_t* out = indices_.data();
  for (int y = 0; y < screen.height; ++y) {
    // The pitch is counted in pixels, not bytes, because it is added to a 32-bit pointer.
    const std::uint32_t* row = screen.pixels + static_cast<std::size_t>(y) * screen.pitch;
    // Runs of one colour are the rule (sea, comic panels): look each run up once.
    std::uint32_t last = row[0] ^ 1;
    // `last` starts as the first pixel with its lowest bit flipped, so the row's first pixel is
    // looked up and this 0 is not used.
    std::uint8_t lastIndex = 0;
    for (int x = 0; x < screen.width; ++x) {
      if (row[x] != last) {
        last = row[x];
        lastIndex = map_->IndexOf(last);
      }
      *out++ = lastIndex;
    }
  }
  return encoder_->AddFrame(indices_, delay);
}

bool GifRecorder::Finish(std::string* error) {
  if (!encoder_ || encoder_->frameCount() == 0) {
    *error = "no frame was recorded";
    return false;
  }
  const std::vector<std::uint8_t> file = encoder_->Finish();
  std::size_t done = 0;
  while (done < file.size()) {
    // A write may take only part of the data, so the loop goes on from `done`; one interrupted by
    // a signal is repeated.
    const ssize_t n = write(fd_, file.data() + done, file.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = "cannot write the recording " + path_ + ": " + Reason();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (fsync(fd_) != 0 || close(fd_) != 0) {
    fd_ = -1;
    unlink(temporary_.c_str());
    *error = "cannot write the recording " + path_ + ": " + Reason();
    return false;
  }
  fd_ = -1;
  // The destructor no longer cleans up once the descriptor is -1, so a failed rename has to remove
  // the temporary file itself.
  if (rename(temporary_.c_str(), path_.c_str()) != 0) {
    *error = "cannot write the recording " + path_ + ": " + Reason();
    unlink(temporary_.c_str());
    return false;
  }
  return true;
}

namespace {

struct Recording {
  GifRecorder recorder;
  std::string path;
  std::uint32_t frames;  // to take
  std::uint32_t taken = 0;
  bool failed = false;
  bool showProgress;
};

std::optional<Recording> recording;

// Asks for the number of entries first, then fetches them. AddFrame uses the result for the first
// frame only; later frames are matched to that palette.
std::vector<GifColour> ScenePalette() {
  std::vector<GifColour> colours;
  HPALETTE palette = saverStage.Scene().palette;
  if (palette == nullptr) return colours;
  std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
  entries.resize(GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data()));
  for (const PALETTEENTRY& e : entries) colours.push_back(GifColour{e.peRed, e.peGreen, e.peBlue});
  if (colours.size() > GifEncoder::kMaxColours) colours.resize(GifEncoder::kMaxColours);
  return colours;
}

void CALLBACK TakeFrame(HWND, UINT, UINT_PTR id, DWORD) {
  // Timers repeat until killed; each frame sets its own next one, because the gaps differ.
  KillTimer(nullptr, id);
  if (!recording || recording->failed) return;
  Recording& r = *recording;
  const std::uint32_t k = r.taken;
  if (!r.recorder.AddFrame(platform::headless::Screen(), ScenePalette(), FrameDelay(k, kFramesPerSecond))) {
    r.failed = true;
  } else {
    r.taken = k + 1;
  }
  if (r.showProgress) {
    std::fprintf(stderr, "\rmarbeck: recording %s: frame %u of %u", r.path.c_str(), r.taken, r.frames);
    std::fflush(stderr);
  }
  if (r.taken < r.frames && !r.failed) {
    // Waits for the difference of two rounded times: after frame 0 that is 133 - 67 = 66 ms, after
    // frame 1 it is 200 - 133 = 67 ms.
    SetTimer(nullptr, 0, FrameTime(k + 2, kFramesPerSecond) - FrameTime(k + 1, kFramesPerSecond), TakeFrame);
  } else {
    EndSaver();
  }
}

}  // namespace

bool StartRecording(const std::string& path, std::uint32_t seconds, std::string* error) {
  auto recorder = GifRecorder::Open(path, error);
  if (!recorder) return false;
  // Ten seconds make 150 frames, the first taken after 67 ms.
  recording.emplace(Recording{std::move(*recorder), path, seconds * kFramesPerSecond, 0, false,
                              isatty(STDERR_FILENO) != 0});
  SetTimer(nullptr, 0, FrameTime(1, kFramesPerSecond), TakeFrame);
  return true;
}

bool FinishRecording(std::string* error) {
  if (!recording) return true;
  // Taken out of the global, the recorder is destroyed on return, which removes the temporary file
  // after a failed frame.
  Recording r = std::move(*recording);
  recording.reset();
  if (r.showProgress) std::fputc('\n', stderr);
  if (r.failed) {
    *error = "the scene's frames could not be recorded";
    return false;
  }
  if (!r.recorder.Finish(error)) return false;
  std::printf("marbeck: wrote %s: %u frames at %u a second\n", r.path.c_str(), r.taken, kFramesPerSecond);
  return true;
}
