/*
 * Converts numbers and colours between profile text and WORD or COLORREF values. The writers
 * format into a stack buffer and pass the text on; the colour reader cuts the text into tokens and
 * turns each into one byte.
 */
#include "settings/profile_values.h"

BOOL writeProfileUInt(LPCSTR section, LPCSTR key, WORD value, LPCSTR file) {
  // The longest text is "65535", five digits and the terminator.
  char text[8];
  wsprintf(text, "%u", static_cast<unsigned>(value));
  return WritePrivateProfileString(section, key, text, file);
}

namespace {

bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t';
}

// Optional sign, then decimal digits up to the first other character; no digits give 0.
// Unsigned arithmetic keeps the low bits right however long the number is.
BYTE ComponentOf(const char* token) {
  while (*token == ' ' || *token == '\t') ++token;
  bool negative = *token == '-';
  if (*token == '+' || *token == '-') ++token;
  unsigned value = 0;
  for (; *token >= '0' && *token <= '9'; ++token) value = value * 10 + static_cast<unsigned>(*token - '0');
  // The cast keeps the low 8 bits: "300" gives 44 and "-1" gives 255.
  return static_cast<BYTE>(negative ? 0u - value : value);
}

}  // namespace

COLORREF readProfileColor(LPCSTR section, LPCSTR key, COLORREF defaultColor, LPCSTR file) {
  char text[32];
  // A missing key and an empty text both have length 0 and give the default.
  if (GetPrivateProfileString(section, key, "", text, sizeof text, file) == 0) return defaultColor;
  BYTE components[3];
  int count = 0;
  char* at = text;
  while (count < 3) {
    while (IsSeparator(*at)) ++at;
    if (*at == 0) break;
    char* end = at;
    while (*end != 0 && !IsSeparator(*end)) ++end;
    char saved = *end;
    *end = 0;
    // The token's end was zeroed for this call. The separator must go back afterwards, or the next
    // round would take the zero for the end of the text and stop after one component.
    components[count++] = ComponentOf(at);
    *end = saved;
    at = end;
  }
  if (count < 3) return defaultColor;
  return RGB(components[0], components[1], components[2]);
}

BOOL writeProfileColor(LPCSTR section, LPCSTR key, COLORREF color, LPCSTR file) {
  char text[16];
  wsprintf(text, "%u,%u,%u", static_cast<unsigned>(GetRValue(color)), static_cast<unsigned>(GetGValue(color)),
           static_cast<unsigned>(GetBValue(color)));
  return WritePrivateProfileString(section, key, text, file);
}
