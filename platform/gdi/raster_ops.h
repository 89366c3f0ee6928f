// Row kernels of the raster operations. Every ternary raster operation reduces, for a fixed
// pattern, to dest = (dest AND a) XOR x where a and x depend on each source bit: four constant
// words per call, so one vectorisable loop serves all of them. The frequent operations have
// loops of their own.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace platform::gdi {

struct RopTables {
  std::uint32_t and1, and0;  // a where a source bit is 1, and where it is 0
  std::uint32_t xor1, xor0;  // x likewise
};

bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);
// `pattern` is the brush as pixels of the target; `valueMask` the bits a pixel may set
// (0x00FFFFFF for colour targets, whose top byte stays 0).
RopTables MakeRopTables(DWORD rop, std::uint32_t pattern, std::uint32_t valueMask);

// dest[i] = rop(dest[i], source[i]) for n pixels; source may be null when the rop ignores it.
void ApplyRow(DWORD rop, const RopTables& tables, std::uint32_t* dest, const std::uint32_t* source, int n);
// ApplyRow over `rows` rows of n pixels, the rows destPitch and sourcePitch bytes apart; source
// and destination must not overlap.
void ApplyRect(DWORD rop, const RopTables& tables, std::uint8_t* dest, int destPitch,
               const std::uint8_t* source, int sourcePitch, int rows, int n);

// Pixels x .. x+n-1 of a 1-bit row (most significant bit first) as `zero` or `one` words.
void ExpandMonoRow(const std::uint8_t* row, int x, int n, std::uint32_t zero, std::uint32_t one,
                   std::uint32_t* out);
// ApplyRect with 1-bit source rows (rowPitch bytes apart, from pixel x) whose pixels read as
// `zero` or `one`, without a staging row.
void ApplyMonoRect(DWORD rop, const RopTables& tables, std::uint8_t* dest, int destPitch,
                   const std::uint8_t* rows, int rowPitch, int x, int count, int n, std::uint32_t zero,
                   std::uint32_t one);
// SRCAND of 1-bit mask rows (read as in ApplyMonoRect) and then SRCINVERT of colour image rows,
// in one pass: dest = (dest AND mask) XOR image. None of the three may overlap.
void ApplyMaskedImageRect(std::uint8_t* dest, int destPitch, const std::uint8_t* maskRows, int maskPitch,
                          int maskX, const std::uint8_t* image, int imagePitch, int count, int n,
                          std::uint32_t zero, std::uint32_t one);
// Sets bits x .. x+n-1 of a 1-bit row from the lowest bit of each word.
void PackMonoRow(const std::uint32_t* values, int n, std::uint8_t* row, int x);
// Colour pixels as all-ones where they equal `background`, else zero (colour to monochrome).
void ColorToMonoRow(const std::uint32_t* source, int n, std::uint32_t background, std::uint32_t* out);

}  // namespace platform::gdi
