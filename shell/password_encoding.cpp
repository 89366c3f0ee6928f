/*
 * Scrambles a typed password in place, each pass feeding the bytes already mixed into the next
 * ones.
 */
#include "shell/password_encoding.h"

#include <cstring>
#include <initializer_list>

namespace {

// The mixing value at the first position of each pass, where there is no neighbour.
constexpr BYTE kEdgeConstant = 0x2A;

BYTE Mix(BYTE byte, std::initializer_list<BYTE> values) {
  for (BYTE value : values) {
    // A step with an unusable result is skipped: for the one-letter text "A", 0x41 turns into 0x40
    // and then 0x6A, whereas 0x2A mixed with 0x2A gives 0 and stays.
    const auto mixed = static_cast<BYTE>(byte ^ value);
    if (IsEncodedCharacter(mixed)) byte = mixed;
  }
  return byte;
}

}  // namespace

bool IsEncodedCharacter(BYTE c) {
  return c > ' ' && c < 0x7F && c != '=' && c != '[' && c != ']';
}

void encodePassword(LPSTR text) {
  AnsiUpper(text);
  const std::size_t n = std::strlen(text);
  if (n == 0) return;
  auto* bytes = reinterpret_cast<BYTE*>(text);
  const auto length = static_cast<BYTE>(n);
  bytes[0] = Mix(bytes[0], {length, kEdgeConstant});
  for (std::size_t i = 1; i < n; ++i) {
    bytes[i] = Mix(bytes[i], {length, static_cast<BYTE>(i), bytes[i - 1]});
  }
  if (n < 2) return;
  bytes[n - 1] = Mix(bytes[n - 1], {length, kEdgeConstant});
  // Starts at n - 2 and stops after 0 without wrapping the unsigned index.
  for (std::size_t i = n - 1; i-- > 0;) {
    bytes[i] = Mix(bytes[i], {length, static_cast<BYTE>(i), bytes[i + 1]});
  }
}
