// Helpers of the sound tests: RIFF WAVE images built chunk by chunk, and SDL's disk audio
// driver, which writes what it would play to a file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/headless/headless.h"
#include "platform/windows.h"

namespace sound_test {

class WaveBuilder {
 public:
  WaveBuilder& Chunk(const std::string& tag, const std::vector<std::uint8_t>& body, bool pad = true) {
    Append(tag);
    Append32(static_cast<std::uint32_t>(body.size()));
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    if (pad && body.size() % 2 != 0) bytes_.push_back(0);
    return *this;
  }
  WaveBuilder& Format(int channels, int rate, int bits, int tag = 1) {
    std::vector<std::uint8_t> body;
    auto put16 = [&](int v) {
      body.push_back(static_cast<std::uint8_t>(v));
      body.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
      put16(static_cast<int>(v & 0xFFFF));
      put16(static_cast<int>(v >> 16));
    };
    int block = channels * bits / 8;
    put16(tag);
    put16(channels);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * block));
    put16(block);
    put16(bits);
    return Chunk("fmt ", body);
  }
  WaveBuilder& Data(const std::vector<std::uint8_t>& samples) { return Chunk("data", samples); }
  WaveBuilder& Data16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> body;
    for (std::int16_t s : samples) {
      body.push_back(static_cast<std::uint8_t>(s));
      body.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
    }
    return Data(body);
  }
  // The image with its RIFF header; riffSize replaces the true size when given.
  std::vector<std::uint8_t> Build(long riffSize = -1) const {
    // Room for the whole image first: GCC 12 misjudges the bounds of a growing vector's range
    // insert at -O2 and above.
    std::vector<std::uint8_t> image;
    image.reserve(12 + bytes_.size());
    for (char c : std::string_view("RIFF\0\0\0\0WAVE", 12)) image.push_back(static_cast<std::uint8_t>(c));
    image.insert(image.end(), bytes_.begin(), bytes_.end());
    auto size = static_cast<std::uint32_t>(riffSize >= 0 ? riffSize : static_cast<long>(image.size() - 8));
    for (int i = 0; i < 4; ++i) image[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return image;
  }

 private:
  void Append(const std::string& tag) { bytes_.insert(bytes_.end(), tag.begin(), tag.end()); }
  void Append32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

// Lets `ms` milliseconds pass on the backend's clock by waiting for a timer in the message
// loop: the headless backend's virtual clock jumps straight to it.
inline void AdvanceClock(UINT ms) {
  static bool fired;
  fired = false;
  UINT_PTR timer = SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT_PTR, DWORD) { fired = true; });
  MSG msg;
  while (!fired && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  KillTimer(nullptr, timer);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Runs the SDL backend, which plays on the system's audio device, on SDL's dummy video
// driver with the disk audio driver: the device opens at 22050 Hz, 16-bit mono there, so the
// file holds the samples as they were played. The headless backend comes back at the end.
class DiskAudio {
 public:
  // The file's name gets the process's id: test programs of other build trees may run at once.
  explicit DiskAudio(const std::string& path)
      : path_(path + "." + std::to_string(getpid())),
        video_("SDL_VIDEODRIVER", "dummy"),
        driver_("SDL_AUDIODRIVER", "disk"),
        file_("SDL_DISKAUDIOFILE", path_) {
    std::remove(path_.c_str());
    platform::BackendOptions options;
    options.target.window = true;
    std::string error;
    started_ = platform::InitBackend(options, &error);
  }
  ~DiskAudio() {
    platform::headless::Start();
    std::remove(path_.c_str());
  }
  DiskAudio(const DiskAudio&) = delete;
  DiskAudio& operator=(const DiskAudio&) = delete;

  bool Started() const { return started_; }
  std::vector<std::int16_t> Written() const {
    std::ifstream in(path_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

 private:
  std::string path_;
  ScopedEnv video_;
  ScopedEnv driver_;
  ScopedEnv file_;
  bool started_ = false;
};

}  // namespace sound_test
