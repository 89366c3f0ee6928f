// The reversible encoding that every reader and writer of the shared "Password" key applies to
// a typed password before storing or comparing it.
#pragma once

#include "platform/windows.h"

// Typed passwords, and so their encoded forms, hold at most this many characters.
inline constexpr int kPasswordLength = 20;

// Upper-cases the text in the Windows character set (accented letters included), then runs a
// forward and, from two characters on, a backward pass of conditional exclusive-or steps
// over it. Every byte that the steps change stays a printable character that a profile value
// can hold; the length never changes.
void encodePassword(LPSTR text);

// The characters an encoded byte may be changed into: printable, no blank, no delete, and
// none of "=", "[" and "]".
bool IsEncodedCharacter(BYTE c);
