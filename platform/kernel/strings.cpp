// String calls over the Windows character set, and the safe formatter behind wsprintf.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/kernel.h"
#include "platform/kernel/charset.h"

namespace platform::kernel {

// Works on code page 1252 bytes by fixed rules, so the C locale has no influence. Bytes without a
// capital in the code page, such as 0xDF, come back unchanged.
unsigned char UpperAnsi(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // Latin-1 letters à..þ, except the division sign, sit 0x20 above their capitals.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  // These pairs break the 0x20 rule: 0x9A lies 0x10 above its capital, 0xFF lies 0x60 above.
  switch (c) {
    case 0x9A:
      return 0x8A;  // š
    case 0x9C:
      return 0x8C;  // œ
    case 0x9E:
      return 0x8E;  // ž
    case 0xFF:
      return 0x9F;  // ÿ
    default:
      return c;
  }
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Equal lengths let the loop index both texts with one counter.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAnsi(static_cast<unsigned char>(a[i])) != UpperAnsi(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace platform::kernel

using platform::kernel::UpperAnsi;

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
  return std::strcpy(destination, source);
}

int lstrlen(LPCSTR text) {
  return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

// Bytes are compared as unsigned values, so accented letters sort after ASCII. The terminating
// zero takes part: "ab" against "ABC" compares 0 with 'C' and gives -1.
int lstrcmpi(LPCSTR a, LPCSTR b) {
  for (;; ++a, ++b) {
    int ca = UpperAnsi(static_cast<unsigned char>(*a));
    int cb = UpperAnsi(static_cast<unsigned char>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

LPSTR AnsiUpper(LPSTR text) {
  auto value = reinterpret_cast<std::uintptr_t>(text);
  // A pointer with a zero high word carries one character in its low byte.
  if ((value >> 16) == 0) {
    // The capital travels back the same way, in the pointer's value: 0x61 returns 0x41, and no
    // memory is touched.
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(UpperAnsi(static_cast<unsigned char>(value))));
  }
  for (char* c = text; *c != 0; ++c) *c = static_cast<char>(UpperAnsi(static_cast<unsigned char>(*c)));
  return text;
}

// Converts exactly length bytes; a zero byte does not end it.
UINT AnsiUpperBuff(LPSTR text, UINT length) {
  for (UINT i = 0; i < length; ++i)
    text[i] = static_cast<char>(UpperAnsi(static_cast<unsigned char>(text[i])));
  return length;
}

namespace {

constexpr std::size_t kFormatLimit = 1024;  // bytes, terminating zero included

class Output {
 public:
  explicit Output(char* buffer) : buffer_(buffer) {}
  void Put(char c) {
    // The last byte is kept for Finish's zero, so at most 1023 characters are stored and the rest
    // are dropped silently.
    if (length_ + 1 < kFormatLimit) buffer_[length_++] = c;
  }
  void Put(const char* text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Put(text[i]);
  }
  // A negative count writes nothing, which lets wvsprintf pass a padding that fell below zero.
  void Pad(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }
  int Finish() {
    buffer_[length_] = 0;
    return static_cast<int>(length_);
  }

 private:
  char* buffer_;
  std::size_t length_ = 0;
};

std::string Digits(std::uint32_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // The body runs at least once, so zero gives "0". Digits come lowest first and go in at the
  // front: 26 in base 16 yields 'a', then '1' before it.
  do {
    text.insert(text.begin(), digits[value % base]);
    value /= base;
  } while (value != 0);
  return text;
}

}  // namespace

// Each directive is read as flags, width, precision, size letter and conversion, then built as a
// prefix and a body that are padded together. The arguments must match the conversions in type and
// order.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) {
  Output out(buffer);
  for (const char* f = format; *f != 0; ++f) {
    if (*f != '%') {
      out.Put(*f);
      continue;
    }
    ++f;
    bool left = false, zero = false, alternate = false;
    // Flags may repeat and come in any order. A leading 0 is taken here, so "%08x" means zero
    // padding with width 8.
    for (;; ++f) {
      if (*f == '-') {
        left = true;
      } else if (*f == '0') {
        zero = true;
      } else if (*f == '#') {
        alternate = true;
      } else {
        break;
      }
    }
    // A precision of -1 means none was given, unlike the 0 of "%.d". Both numbers stop at 1024,
    // which keeps long digit runs from overflowing and already exceeds what Output can store.
    int width = 0, precision = -1;
    while (*f >= '0' && *f <= '9') width = std::min(width * 10 + (*f++ - '0'), 1024);
    if (*f == '.') {
      precision = 0;
      for (++f; *f >= '0' && *f <= '9'; ++f) precision = std::min(precision * 10 + (*f - '0'), 1024);
    }
    if (*f == 'l' || *f == 'h') ++f;  // LONG and int are both 32 bits here
    std::string body, prefix;
    switch (*f) {
      case 'd':
      case 'i': {
        std::int32_t value = va_arg(arguments, std::int32_t);
        if (value < 0) prefix = "-";
        // The sign is removed in unsigned arithmetic, because negating -2147483648 as an int would
        // overflow.
        body = Digits(value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value),
                      10, false);
        break;
      }
      case 'u':
        body = Digits(va_arg(arguments, std::uint32_t), 10, false);
        break;
      case 'x':
      case 'X': {
        std::uint32_t value = va_arg(arguments, std::uint32_t);
        body = Digits(value, 16, *f == 'X');
        if (alternate && value != 0) prefix = *f == 'X' ? "0X" : "0x";
        break;
      }
      case 'c':
        body = std::string(1, static_cast<char>(va_arg(arguments, int)));
        break;
      case 's': {
        const char* text = va_arg(arguments, const char*);
        if (text == nullptr) text = "(null)";
        std::size_t length = 0;
        while (text[length] != 0 && (precision < 0 || length < static_cast<std::size_t>(precision))) ++length;
        body.assign(text, length);
        // The precision has already limited the text; left set, it would pad a string with zeros
        // below.
        precision = -1;
        zero = false;
        break;
      }
      case 0:
        // The format ended inside a directive. Going on would let the loop step past the
        // terminating zero.
        return out.Finish();
      default:  // "%%" and unknown conversions print the character itself
        out.Put(*f);
        // Continues the outer loop, so no argument is consumed and no width applied.
        continue;
    }
    // Precision is a minimum number of digits: "%.3d" of 7 gives "007".
    if (precision >= 0 && body.size() < static_cast<std::size_t>(precision)) {
      body.insert(0, static_cast<std::size_t>(precision) - body.size(), '0');
    }
    int padding = width - static_cast<int>(prefix.size() + body.size());
    if (left) {
      out.Put(prefix.data(), prefix.size());
      out.Put(body.data(), body.size());
      out.Pad(' ', padding);
    } else if (zero && precision < 0) {
      // The sign or 0x goes before the zeros: "%05d" of -42 has two places to fill and gives
      // "-0042".
      out.Put(prefix.data(), prefix.size());
      out.Pad('0', padding);
      out.Put(body.data(), body.size());
    } else {
      out.Pad(' ', padding);
      out.Put(prefix.data(), prefix.size());
      out.Put(body.data(), body.size());
    }
  }
  return out.Finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int length = wvsprintf(buffer, format, arguments);
  va_end(arguments);
  return length;
}
