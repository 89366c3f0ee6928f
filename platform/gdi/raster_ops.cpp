#include "platform/gdi/raster_ops.h"

#include <algorithm>
#include <array>
#include <cstring>

// The row loops below are the hot path of every frame; GCC vectorises them only from -O3 or
// with the vectoriser asked for, so they ask for it in every optimised build (clang does at -O2).
#if defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__)
#pragma GCC optimize("tree-vectorize")
#endif

// The masked sprites are most of a crowded frame's work: where the processor has AVX2 their
// rows go eight pixels at a time (chosen when the program loads; docs/PERFORMANCE.md).
#if defined(__x86_64__) && defined(__linux__) && defined(__OPTIMIZE__)
#define MARBECK_WIDE_ROWS __attribute__((target_clones("avx2", "default")))
#else
#define MARBECK_WIDE_ROWS
#endif

namespace platform::gdi {

namespace {

// Bit of the ternary operation code for pattern p, source s, destination d.
int RopBit(DWORD rop, int p, int s, int d) {
  return (rop >> (16 + (p << 2 | s << 1 | d))) & 1;
}

using MaskLut = std::array<std::array<std::uint32_t, 8>, 256>;
// Each byte of a 1-bit row as eight words, all-ones for a set bit.
constexpr MaskLut kByteMasks = [] {
  MaskLut t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i) t[b][i] = (b & (0x80 >> i)) ? ~0u : 0u;
  return t;
}();

// Walks the 1-bit row's pixels x .. x+n-1 a byte at a time, calling op(dest word, all-ones or
// zero word) per pixel: each whole byte is eight words from the table, which the compiler keeps
// in vector registers, so no staging row is written and read back.
template <class Op>
inline void ForMonoPixels(std::uint32_t* __restrict dest, const std::uint8_t* row, int x, int n, Op op) {
  const std::uint8_t* bytes = row + (x >> 3);
  if (int skip = x & 7; skip != 0) {
    const std::uint32_t* m = kByteMasks[*bytes++].data() + skip;
    int count = std::min(8 - skip, n);
    for (int i = 0; i < count; ++i) dest[i] = op(dest[i], m[i]);
    dest += count;
    n -= count;
  }
  for (; n >= 8; n -= 8, dest += 8) {
    const std::uint32_t* __restrict m = kByteMasks[*bytes++].data();
    for (int i = 0; i < 8; ++i) dest[i] = op(dest[i], m[i]);
  }
  if (n > 0) {
    const std::uint32_t* m = kByteMasks[*bytes].data();
    for (int i = 0; i < n; ++i) dest[i] = op(dest[i], m[i]);
  }
}

// ForMonoPixels with a colour row beside the mask: op(dest word, mask word, source word).
template <class Op>
inline void ForMonoPixelsWith(std::uint32_t* __restrict dest, const std::uint32_t* __restrict source,
                              const std::uint8_t* row, int x, int n, Op op) {
  const std::uint8_t* bytes = row + (x >> 3);
  if (int skip = x & 7; skip != 0) {
    const std::uint32_t* m = kByteMasks[*bytes++].data() + skip;
    int count = std::min(8 - skip, n);
    for (int i = 0; i < count; ++i) dest[i] = op(dest[i], m[i], source[i]);
    dest += count;
    source += count;
    n -= count;
  }
  for (; n >= 8; n -= 8, dest += 8, source += 8) {
    const std::uint32_t* __restrict m = kByteMasks[*bytes++].data();
    for (int i = 0; i < 8; ++i) dest[i] = op(dest[i], m[i], source[i]);
  }
  if (n > 0) {
    const std::uint32_t* m = kByteMasks[*bytes].data();
    for (int i = 0; i < n; ++i) dest[i] = op(dest[i], m[i], source[i]);
  }
}

}  // namespace

bool RopUsesSource(DWORD rop) {
  DWORD code = (rop >> 16) & 0xFF;
  return ((code >> 2) & 0x33) != (code & 0x33);
}

bool RopUsesPattern(DWORD rop) {
  DWORD code = (rop >> 16) & 0xFF;
  return ((code >> 4) & 0x0F) != (code & 0x0F);
}

RopTables MakeRopTables(DWORD rop, std::uint32_t pattern, std::uint32_t valueMask) {
  auto word = [&](int s, bool wantAnd) {
    std::uint32_t forP[2];
    for (int p = 0; p < 2; ++p) {
      int f0 = RopBit(rop, p, s, 0), f1 = RopBit(rop, p, s, 1);
      forP[p] = (wantAnd ? (f0 ^ f1) : f0) ? ~0u : 0u;
    }
    return (pattern & forP[1]) | (~pattern & forP[0]);
  };
  return RopTables{word(1, true), word(0, true), word(1, false) & valueMask, word(0, false) & valueMask};
}

namespace {

// Runs row(dest, source) over `rows` rows; the operation is chosen once per rectangle, so the
// row loop carries no dispatch.
template <class Row>
void EachRow(std::uint8_t* dest, int destPitch, const std::uint8_t* source, int sourcePitch, int rows,
             Row row) {
  for (int i = 0; i < rows; ++i, dest += destPitch, source += sourcePitch) {
    row(reinterpret_cast<std::uint32_t*>(dest), reinterpret_cast<const std::uint32_t*>(source));
  }
}

}  // namespace

void ApplyRect(DWORD rop, const RopTables& t, std::uint8_t* dest, int destPitch, const std::uint8_t* source,
               int sourcePitch, int rows, int n) {
  using Word = std::uint32_t;
  switch (rop) {
    case 0x00CC0020:  // SRCCOPY; rows of one bitmap reach here through a copy, never overlapping
      EachRow(dest, destPitch, source, sourcePitch, rows,
              [n](Word* d, const Word* s) { std::memcpy(d, s, std::size_t(n) * 4); });
      return;
    case 0x008800C6:  // SRCAND
      EachRow(dest, destPitch, source, sourcePitch, rows, [n](Word* __restrict d, const Word* __restrict s) {
        for (int i = 0; i < n; ++i) d[i] &= s[i];
      });
      return;
    case 0x00660046:  // SRCINVERT
      EachRow(dest, destPitch, source, sourcePitch, rows, [n](Word* __restrict d, const Word* __restrict s) {
        for (int i = 0; i < n; ++i) d[i] ^= s[i];
      });
      return;
    case 0x00EE0086:  // SRCPAINT
      EachRow(dest, destPitch, source, sourcePitch, rows, [n](Word* __restrict d, const Word* __restrict s) {
        for (int i = 0; i < n; ++i) d[i] |= s[i];
      });
      return;
    default:
      break;
  }
  if (!source) {
    const Word a = t.and0, x = t.xor0;
    EachRow(dest, destPitch, source, 0, rows, [=](Word* __restrict d, const Word*) {
      for (int i = 0; i < n; ++i) d[i] = (d[i] & a) ^ x;
    });
    return;
  }
  const Word a1 = t.and1, a0 = t.and0, x1 = t.xor1, x0 = t.xor0;
  EachRow(dest, destPitch, source, sourcePitch, rows, [=](Word* __restrict d, const Word* __restrict s) {
    for (int i = 0; i < n; ++i) {
      Word v = s[i];
      Word a = (v & a1) | (~v & a0);
      Word x = (v & x1) | (~v & x0);
      d[i] = (d[i] & a) ^ x;
    }
  });
}

void ApplyRow(DWORD rop, const RopTables& t, std::uint32_t* dest, const std::uint32_t* source, int n) {
  ApplyRect(rop, t, reinterpret_cast<std::uint8_t*>(dest), 0, reinterpret_cast<const std::uint8_t*>(source),
            0, 1, n);
}

void ExpandMonoRow(const std::uint8_t* row, int x, int n, std::uint32_t zero, std::uint32_t one,
                   std::uint32_t* __restrict out) {
  if (n <= 0) return;
  const std::uint32_t flip = zero ^ one;
  ForMonoPixels(out, row, x, n, [=](std::uint32_t, std::uint32_t m) { return zero ^ (m & flip); });
}

void ApplyMonoRect(DWORD rop, const RopTables& t, std::uint8_t* dest, int destPitch, const std::uint8_t* rows,
                   int rowPitch, int x, int count, int n, std::uint32_t zero, std::uint32_t one) {
  if (n <= 0) return;
  using Word = std::uint32_t;
  // A source bit reads as zero ^ (m & flip): `one` where it is set, `zero` where it is clear.
  const Word flip = zero ^ one;
  auto each = [&](auto op) {
    for (int i = 0; i < count; ++i, dest += destPitch, rows += rowPitch)
      ForMonoPixels(reinterpret_cast<Word*>(dest), rows, x, n, op);
  };
  switch (rop) {
    case 0x008800C6:  // SRCAND: the sprite mask
      each([=](Word d, Word m) { return d & (zero ^ (m & flip)); });
      return;
    case 0x00660046:  // SRCINVERT
      each([=](Word d, Word m) { return d ^ (zero ^ (m & flip)); });
      return;
    case 0x00CC0020:  // SRCCOPY
      each([=](Word, Word m) { return zero ^ (m & flip); });
      return;
    default:
      break;
  }
  const Word a1 = t.and1, a0 = t.and0, x1 = t.xor1, x0 = t.xor0;
  each([=](Word d, Word m) {
    Word v = zero ^ (m & flip);
    return (d & ((v & a1) | (~v & a0))) ^ ((v & x1) | (~v & x0));
  });
}

MARBECK_WIDE_ROWS void ApplyMaskedImageRect(std::uint8_t* dest, int destPitch, const std::uint8_t* maskRows,
                                            int maskPitch, int maskX, const std::uint8_t* image,
                                            int imagePitch, int count, int n, std::uint32_t zero,
                                            std::uint32_t one) {
  if (n <= 0) return;
  using Word = std::uint32_t;
  const Word flip = zero ^ one;
  for (int i = 0; i < count; ++i, dest += destPitch, maskRows += maskPitch, image += imagePitch) {
    ForMonoPixelsWith(reinterpret_cast<Word*>(dest), reinterpret_cast<const Word*>(image), maskRows, maskX, n,
                      [=](Word d, Word m, Word s) { return (d & (zero ^ (m & flip))) ^ s; });
  }
}

void PackMonoRow(const std::uint32_t* values, int n, std::uint8_t* row, int x) {
  auto packBit = [&](int i) {
    int bit = x + i;
    std::uint8_t mask = std::uint8_t(0x80 >> (bit & 7));
    if (values[i] & 1)
      row[bit >> 3] |= mask;
    else
      row[bit >> 3] &= std::uint8_t(~mask);
  };
  int i = 0;
  for (; i < n && ((x + i) & 7) != 0; ++i) packBit(i);
  // Whole bytes are stored at once rather than bit by bit.
  for (; i + 8 <= n; i += 8) {
    std::uint8_t byte = 0;
    for (int b = 0; b < 8; ++b) byte = std::uint8_t(byte << 1 | (values[i + b] & 1));
    row[(x + i) >> 3] = byte;
  }
  for (; i < n; ++i) packBit(i);
}

void ColorToMonoRow(const std::uint32_t* __restrict source, int n, std::uint32_t background,
                    std::uint32_t* __restrict out) {
  for (int i = 0; i < n; ++i) out[i] = (source[i] & 0x00FFFFFFu) == background ? ~0u : 0u;
}

}  // namespace platform::gdi
