/*
 * Turns typed UTF-8 into code page 1252 bytes: each sequence is decoded to a code point, which
 * ToCp1252 maps to a byte, and what has no byte there is dropped.
 */
#include "platform/backend/cp1252.h"

#include <cstdint>

namespace platform {

namespace {

// 0x80..0x9F of code page 1252; 0 where the code page has no character.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte; others are searched for in
// kHigh, where U+20AC at index 0 gives 0x80. Returns -1 for no match.
int ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
  }
  return -1;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<std::uint8_t>(utf8[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) {
      ++i;  // a broken sequence types nothing
      continue;
    }
    // Keeps the lead byte's payload: C3 A9 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto cont = static_cast<std::uint8_t>(utf8[i + k]);
      valid = valid && (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    // After a bad continuation only one byte is skipped, so a character starting inside the broken
    // sequence is still read.
    i += valid ? length : 1;
    if (!valid) continue;
    int mapped = ToCp1252(c);
    if (mapped >= 0) out += static_cast<char>(mapped);
  }
  return out;
}

}  // namespace platform
