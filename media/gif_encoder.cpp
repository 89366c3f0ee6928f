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

// The raster data of one image: minimum code size, LZW codes in sub-blocks, terminator. Where
// `either` is given, pixel i may be written as either[i] instead of pixels[i] (a pixel that may
// show through as well as be drawn): whichever lengthens the string being matched.
std::vector<std::uint8_t> CompressRaster(std::span<const std::uint8_t> pixels, int minCodeSize,
                                         std::span<const std::uint8_t> either = {}) {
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
    if (!either.empty() && either[i] != pixel) {
      std::size_t other = 0;
      if (const int alternative = table->Find(prefix, either[i], other); alternative >= 0) {
        prefix = alternative;
        continue;
      }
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
  if (frames_.empty()) {
    frames_.push_back(Frame{delay, Box{0, 0, width_, height_}, -1, CompressRaster(indices, tableBits_)});
  } else {
    frames_.push_back(ChangesFrom(indices, delay));
  }
  last_.assign(indices.begin(), indices.end());
  return true;
}

GifEncoder::Frame GifEncoder::ChangesFrom(std::span<const std::uint8_t> indices, std::uint16_t delay) const {
  const std::size_t w = width_;
  std::size_t left = w, right = 0, top = height_, bottom = 0;
  for (std::size_t y = 0; y < height_; ++y) {
    const std::uint8_t* now = indices.data() + y * w;
    const std::uint8_t* before = last_.data() + y * w;
    std::size_t first = 0;
    while (first < w && now[first] == before[first]) ++first;
    if (first == w) continue;
    std::size_t last = w - 1;
    while (now[last] == before[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (left >= right) {  // nothing changed: one pixel, left as it was
    left = top = 0;
    right = bottom = 1;
  }
  // An index no changed pixel in the box uses stands for "as before": runs of it cost little.
  std::array<bool, 256> used{};
  for (std::size_t y = top; y < bottom; ++y)
    for (std::size_t x = left; x < right; ++x)
      if (indices[y * w + x] != last_[y * w + x]) used[indices[y * w + x]] = true;
  int transparent = -1;
  for (std::size_t i = 0; i < (std::size_t{1} << tableBits_); ++i) {
    if (!used[i]) {
      transparent = static_cast<int>(i);
      break;
    }
  }
  // Three ways to write the box, of which the smallest is kept: its pixels as they are (plain);
  // unchanged ones transparent unless they continue a run of their colour (runs); unchanged
  // ones transparent, or their colour wherever that lengthens the string being packed (holes).
  std::vector<std::uint8_t> plain, runs, holes;
  plain.reserve((right - left) * (bottom - top));
  runs.reserve(plain.capacity());
  holes.reserve(plain.capacity());
  for (std::size_t y = top; y < bottom; ++y) {
    for (std::size_t x = left; x < right; ++x) {
      const std::uint8_t pixel = indices[y * w + x];
      const bool unchanged = transparent >= 0 && pixel == last_[y * w + x];
      const auto clear = static_cast<std::uint8_t>(transparent);
      plain.push_back(pixel);
      runs.push_back(unchanged && (runs.empty() || runs.back() != pixel) ? clear : pixel);
      holes.push_back(unchanged ? clear : pixel);
    }
  }
  const Box where{static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                  static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top)};
  // Codes need only be as wide as the highest index the box holds (at least 2 bits): a small
  // change in few colours packs in short codes.
  auto codeSize = [](const std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& more) {
    const std::uint8_t highest = std::max(*std::max_element(pixels.begin(), pixels.end()),
                                          *std::max_element(more.begin(), more.end()));
    int bits = 2;
    while ((1 << bits) <= highest) ++bits;
    return bits;
  };
  Frame frame{delay, where, -1, CompressRaster(plain, codeSize(plain, plain))};
  if (transparent < 0) return frame;
  const int bits = codeSize(holes, plain);
  for (std::vector<std::uint8_t> raster : {CompressRaster(runs, bits), CompressRaster(holes, bits, plain)}) {
    if (raster.size() >= frame.raster.size()) continue;
    frame.raster = std::move(raster);
    frame.transparent = transparent;
  }
  return frame;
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
      // Graphic control: leave the frame in place for the next one, the transparent index when
      // there is one, the delay.
      const bool transparent = frame.transparent >= 0;
      out.insert(out.end(), {0x21, 0xF9, 4, static_cast<std::uint8_t>(0x04 | (transparent ? 1 : 0))});
      PutWord(out, frame.delay);
      out.insert(out.end(), {static_cast<std::uint8_t>(transparent ? frame.transparent : 0), 0});
    }
    out.push_back(0x2C);
    PutWord(out, frame.box.left);
    PutWord(out, frame.box.top);
    PutWord(out, frame.box.width);
    PutWord(out, frame.box.height);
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
