#include "platform/gdi/raster_ops.h"

#include <array>
#include <cstring>

// The row loops below are the hot path of every frame; GCC vectorises them only from -O3 or
// with the vectoriser asked for, so they ask for it in every optimised build (clang does at -O2).
#if defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__)
#pragma GCC optimize("tree-vectorize")
#endif

namespace platform::gdi {

namespace {

// Bit of the ternary operation code for pattern p, source s, destination d.
int RopBit(DWORD rop, int p, int s, int d) {
  return (rop >> (16 + (p << 2 | s << 1 | d))) & 1;
}

using MaskLut = std::array<std::array<std::uint32_t, 8>, 256>;
const MaskLut& ByteMasks() {
  static const MaskLut lut = [] {
    MaskLut t{};
    for (int b = 0; b < 256; ++b)
      for (int i = 0; i < 8; ++i) t[b][i] = (b & (0x80 >> i)) ? ~0u : 0u;
    return t;
  }();
  return lut;
}

// Room for the widest row plus the bits before the first pixel of its byte. Drawing happens on
// the one user-interface thread; a thread_local of this size would also swell the static TLS
// block of every thread, and SDL's audio thread, with its 64 KB stack, could then not start.
std::array<std::uint32_t, 32768 + 16> maskRow;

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

void ApplyRow(DWORD rop, const RopTables& t, std::uint32_t* __restrict dest, const std::uint32_t* source,
              int n) {
  switch (rop) {
    case 0x00CC0020:  // SRCCOPY; rows of one bitmap reach here through a copy, never overlapping
      std::memcpy(dest, source, std::size_t(n) * 4);
      return;
    case 0x008800C6: {  // SRCAND
      const std::uint32_t* __restrict s = source;
      for (int i = 0; i < n; ++i) dest[i] &= s[i];
      return;
    }
    case 0x00660046: {  // SRCINVERT
      const std::uint32_t* __restrict s = source;
      for (int i = 0; i < n; ++i) dest[i] ^= s[i];
      return;
    }
    case 0x00EE0086: {  // SRCPAINT
      const std::uint32_t* __restrict s = source;
      for (int i = 0; i < n; ++i) dest[i] |= s[i];
      return;
    }
    default:
      break;
  }
  if (!source) {
    const std::uint32_t a = t.and0, x = t.xor0;
    for (int i = 0; i < n; ++i) dest[i] = (dest[i] & a) ^ x;
    return;
  }
  const std::uint32_t* __restrict s = source;
  const std::uint32_t a1 = t.and1, a0 = t.and0, x1 = t.xor1, x0 = t.xor0;
  for (int i = 0; i < n; ++i) {
    std::uint32_t v = s[i];
    std::uint32_t a = (v & a1) | (~v & a0);
    std::uint32_t x = (v & x1) | (~v & x0);
    dest[i] = (dest[i] & a) ^ x;
  }
}

// The row's pixels x .. x+n-1 as all-ones (bit 1) or zero words, through a table per byte.
const std::uint32_t* ExpandMasks(const std::uint8_t* row, int x, int n) {
  const MaskLut& lut = ByteMasks();
  const std::uint8_t* bytes = row + (x >> 3);
  int count = ((x & 7) + n + 7) >> 3;
  std::uint32_t* masks = maskRow.data();
  for (int b = 0; b < count; ++b) std::memcpy(masks + b * 8, lut[bytes[b]].data(), 32);
  return masks + (x & 7);
}

void ExpandMonoRow(const std::uint8_t* row, int x, int n, std::uint32_t zero, std::uint32_t one,
                   std::uint32_t* __restrict out) {
  if (n <= 0) return;
  const std::uint32_t* __restrict masks = ExpandMasks(row, x, n);
  for (int i = 0; i < n; ++i) out[i] = (masks[i] & one) | (~masks[i] & zero);
}

void ApplyMonoRow(DWORD rop, const RopTables& t, std::uint32_t* __restrict dest, const std::uint8_t* row,
                  int x, int n, std::uint32_t zero, std::uint32_t one) {
  if (n <= 0) return;
  const std::uint32_t* __restrict m = ExpandMasks(row, x, n);
  switch (rop) {
    case 0x008800C6:  // SRCAND: the sprite mask
      for (int i = 0; i < n; ++i) dest[i] &= (m[i] & one) | (~m[i] & zero);
      return;
    case 0x00660046:  // SRCINVERT
      for (int i = 0; i < n; ++i) dest[i] ^= (m[i] & one) | (~m[i] & zero);
      return;
    case 0x00CC0020:  // SRCCOPY
      for (int i = 0; i < n; ++i) dest[i] = (m[i] & one) | (~m[i] & zero);
      return;
    default:
      break;
  }
  const std::uint32_t a1 = t.and1, a0 = t.and0, x1 = t.xor1, x0 = t.xor0;
  for (int i = 0; i < n; ++i) {
    std::uint32_t v = (m[i] & one) | (~m[i] & zero);
    dest[i] = (dest[i] & ((v & a1) | (~v & a0))) ^ ((v & x1) | (~v & x0));
  }
}

void PackMonoRow(const std::uint32_t* values, int n, std::uint8_t* row, int x) {
  for (int i = 0; i < n; ++i) {
    int bit = x + i;
    std::uint8_t mask = std::uint8_t(0x80 >> (bit & 7));
    if (values[i] & 1)
      row[bit >> 3] |= mask;
    else
      row[bit >> 3] &= std::uint8_t(~mask);
  }
}

void ColorToMonoRow(const std::uint32_t* __restrict source, int n, std::uint32_t background,
                    std::uint32_t* __restrict out) {
  for (int i = 0; i < n; ++i) out[i] = (source[i] & 0x00FFFFFFu) == background ? ~0u : 0u;
}

}  // namespace platform::gdi
