/*
 * Finds the format and the samples of a RIFF WAVE image held in memory. RiffImageSize reads the
 * claimed length, ParseWave walks the chunks within it, and ReadFormat accepts or refuses the
 * format chunk. The result's samples point into the caller's image, which must outlive them.
 */
#include "platform/sound/wave_format.h"

#include <cstring>

namespace platform::sound {
namespace {

constexpr std::uint16_t kWaveFormatPcm = 1;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

std::uint16_t Read16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Read32(const std::uint8_t* p) {
  // Each byte is widened before its shift, as shifting a set top bit into an int's sign is avoided
  // this way.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool IsTag(const std::uint8_t* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

struct Format {
  int channels;
  int rate;
  int bitsPerSample;
};

std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk) {
  // The fields read below end at byte 16; longer format chunks are accepted and their extra bytes
  // ignored.
  if (chunk.size() < 16) return std::nullopt;
  const std::uint8_t* p = chunk.data();
  Format format{Read16(p + 2), static_cast<int>(Read32(p + 4)), Read16(p + 14)};
  if (Read16(p) != kWaveFormatPcm) return std::nullopt;
  if (format.channels != 1 && format.channels != 2) return std::nullopt;
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return std::nullopt;
  // Read32 into int may wrap to negative for absurd rates; both ends are checked.
  if (format.rate < kMinRate || format.rate > kMaxRate) return std::nullopt;
  return format;
}

}  // namespace

std::size_t RiffImageSize(const std::uint8_t* header) {
  if (header == nullptr || !IsTag(header, "RIFF")) return 0;
  // The RIFF size field leaves out the 8 bytes of tag and size, so a field of 36 means an image of
  // 44 bytes.
  return std::size_t{8} + Read32(header + 4);
}

std::optional<WaveImage> ParseWave(std::span<const std::uint8_t> image) {
  if (image.size() < 12 || !IsTag(image.data(), "RIFF") || !IsTag(image.data() + 8, "WAVE")) {
    return std::nullopt;
  }
  std::size_t end = RiffImageSize(image.data());
  // A smaller end would lie before the first chunk, and the unsigned end - at below would wrap.
  if (end < 12) return std::nullopt;
  if (end > image.size()) end = image.size();

  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::size_t at = 12;
  while (!(format && data)) {
    if (end - at < 8) return std::nullopt;  // no room for another chunk header
    const std::uint8_t* header = image.data() + at;
    std::uint32_t size = Read32(header + 4);
    at += 8;
    // Compared with the room left instead of adding to at, which keeps at from passing end.
    if (size > end - at) return std::nullopt;
    auto body = image.subspan(at, size);
    if (IsTag(header, "fmt ") && !format) {
      format = ReadFormat(body);
      if (!format) return std::nullopt;
    } else if (IsTag(header, "data") && !data) {
      data = body;
    }
    // Chunks are padded to an even length; the pad byte may be missing after the last one.
    at += size;
    if (size % 2 != 0 && at < end) ++at;
  }
  // A trailing partial frame is dropped: 16-bit stereo has 4-byte frames, so 10 bytes of data
  // become 8.
  std::size_t frameBytes = static_cast<std::size_t>(format->channels) * (format->bitsPerSample / 8);
  return WaveImage{format->channels, format->rate, format->bitsPerSample,
                   data->first(data->size() / frameBytes * frameBytes)};
}

}  // namespace platform::sound
