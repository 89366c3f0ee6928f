#include "media/gif_encoder.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableFull = 1 << kMaxCodeBits;

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Packs codes least significant bit first into data sub-blocks of at most 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Put(int code, int bits) {
    accumulator_ |= static_cast<std::uint32_t>(code) << pending_;
    pending_ += bits;
    while (pending_ >= 8) {
      PutByte(static_cast<std::uint8_t>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      pending_ -= 8;
    }
  }

  // Writes the last partial byte, the last sub-block and the block terminator.
  void Close() {
    if (pending_ > 0) PutByte(static_cast<std::uint8_t>(accumulator_ & 0xFF));
    accumulator_ = 0;
    pending_ = 0;
    FlushBlock();
    out_.push_back(0);
  }

 private:
  void PutByte(std::uint8_t b) {
    block_[blockLength_++] = b;
    if (blockLength_ == block_.size()) FlushBlock();
  }
  void FlushBlock() {
    if (blockLength_ == 0) return;
    out_.push_back(static_cast<std::uint8_t>(blockLength_));
    out_.insert(out_.end(), block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(blockLength_));
    blockLength_ = 0;
  }

  std::vector<std::uint8_t>& out_;
  std::uint32_t accumulator_ = 0;
  int pending_ = 0;
  std::array<std::uint8_t, 255> block_{};
  std::size_t blockLength_ = 0;
};

// The string table: (prefix code, next pixel) -> code, open addressing with linear probing.
// Twice the table's capacity keeps the probes short; clearing it is one fill.
class StringTable {
 public:
  void Clear() { keys_.fill(-1); }

  // The code of the string, or -1; slot receives where it would go.
  int Find(int prefix, std::uint8_t pixel, std::size_t& slot) const {
    const std::int32_t key = (prefix << 8) | pixel;
    slot = (static_cast<std::uint32_t>(key) * 2654435761u >> 19) & (kSlots - 1);
    while (keys_[slot] != -1) {
      if (keys_[slot] == key) return codes_[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
    return -1;
  }
  void Insert(std::size_t slot, int prefix, std::uint8_t pixel, int code) {
    keys_[slot] = (prefix << 8) | pixel;
    codes_[slot] = static_cast<std::int16_t>(code);
  }

 private:
  static constexpr std::size_t kSlots = 8192;
  std::array<std::int32_t, kSlots> keys_{};
  std::array<std::int16_t, kSlots> codes_{};
};

// The raster data of one image: minimum code size, LZW codes in sub-blocks, terminator.
std::vector<std::uint8_t> CompressRaster(std::span<const std::uint8_t> pixels, int minCodeSize) {
  std::vector<std::uint8_t> out;
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  CodeWriter writer(out);
  auto table = std::make_unique<StringTable>();

  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  int codeBits = 0;
  int nextFree = 0;
  auto reset = [&] {
    table->Clear();
    codeBits = minCodeSize + 1;
    nextFree = clearCode + 2;
  };

  reset();
  writer.Put(clearCode, codeBits);
  int prefix = pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const std::uint8_t pixel = pixels[i];
    std::size_t slot = 0;
    const int code = table->Find(prefix, pixel, slot);
    if (code >= 0) {
      prefix = code;
      continue;
    }
    writer.Put(prefix, codeBits);
    if (nextFree < kTableFull) {
      table->Insert(slot, prefix, pixel, nextFree++);
      // A decoder adds each entry one code later than we do, so it widens when it reaches the
      // code after this one: the width changes once nextFree exceeds the current range.
      if (nextFree > (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
    } else {
      writer.Put(clearCode, codeBits);
      reset();
    }
    prefix = pixel;
  }
  writer.Put(prefix, codeBits);
  writer.Put(endCode, codeBits);
  writer.Close();
  return out;
}

}  // namespace

std::optional<GifEncoder> GifEncoder::Create(std::uint16_t width, std::uint16_t height,
                                             std::span<const GifColour> palette) {
  if (width == 0 || height == 0 || palette.empty() || palette.size() > kMaxColours) return std::nullopt;
  return GifEncoder(width, height, palette);
}

GifEncoder::GifEncoder(std::uint16_t width, std::uint16_t height, std::span<const GifColour> palette)
    : width_(width), height_(height), palette_(palette.begin(), palette.end()), tableBits_(2) {
  // LZW needs a minimum code size of 2, so even a two-colour table is stored with four entries.
  while ((std::size_t{1} << tableBits_) < palette_.size()) ++tableBits_;
}

bool GifEncoder::AddFrame(std::span<const std::uint8_t> indices, std::uint16_t delay) {
  if (indices.size() != std::size_t{width_} * height_) return false;
  const auto limit = palette_.size();
  if (std::any_of(indices.begin(), indices.end(), [limit](std::uint8_t i) { return i >= limit; }))
    return false;
  frames_.push_back(Frame{delay, CompressRaster(indices, tableBits_)});
  return true;
}

bool GifEncoder::Animated() const {
  return loopCount_.has_value() || frames_.size() > 1 ||
         std::any_of(frames_.begin(), frames_.end(), [](const Frame& f) { return f.delay != 0; });
}

std::vector<std::uint8_t> GifEncoder::Finish() const {
  std::vector<std::uint8_t> out;
  if (frames_.empty()) return out;
  const bool animated = Animated();
  const char* signature = animated ? "GIF89a" : "GIF87a";
  // assign, not insert into the empty vector: g++ 12 warns falsely of an overflow there at -O2
  out.assign(signature, signature + 6);

  // Logical screen descriptor: global table present, colour resolution and size from its bits.
  PutWord(out, width_);
  PutWord(out, height_);
  out.push_back(static_cast<std::uint8_t>(0x80 | ((tableBits_ - 1) << 4) | (tableBits_ - 1)));
  out.push_back(0);  // background colour index
  out.push_back(0);  // no aspect ratio
  const std::size_t entries = std::size_t{1} << tableBits_;
  for (std::size_t i = 0; i < entries; ++i) {
    const GifColour c = i < palette_.size() ? palette_[i] : GifColour{};
    out.insert(out.end(), {c.red, c.green, c.blue});
  }

  if (loopCount_) {
    static constexpr char kApplication[] = "NETSCAPE2.0";
    out.insert(out.end(), {0x21, 0xFF, 11});
    out.insert(out.end(), kApplication, kApplication + 11);
    out.insert(out.end(), {3, 1});
    PutWord(out, *loopCount_);
    out.push_back(0);
  }

  for (const Frame& frame : frames_) {
    if (animated) {
      // Graphic control: leave the frame in place, no transparency, the delay.
      out.insert(out.end(), {0x21, 0xF9, 4, 0x04});
      PutWord(out, frame.delay);
      out.insert(out.end(), {0, 0});
    }
    out.push_back(0x2C);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, width_);
    PutWord(out, height_);
    out.push_back(0);  // no local table, not interlaced
    out.insert(out.end(), frame.raster.begin(), frame.raster.end());
  }
  out.push_back(0x3B);
  return out;
}

std::vector<std::uint8_t> EncodeGif(std::uint16_t width, std::uint16_t height,
                                    std::span<const GifColour> palette,
                                    std::span<const std::uint8_t> indices) {
  auto encoder = GifEncoder::Create(width, height, palette);
  if (!encoder || !encoder->AddFrame(indices)) return {};
  return encoder->Finish();
}
