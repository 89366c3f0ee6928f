// Typed profile values in the saver's text forms: numbers as "%u", colours as "%u,%u,%u".
// The writers return FALSE when the profile could not be written.
#pragma once

#include "platform/windows.h"

BOOL writeProfileUInt(LPCSTR section, LPCSTR key, WORD value, LPCSTR file);
// Red, green and blue from the first three tokens of the key's text (separated by commas,
// blanks or tabs), each cut to 8 bits; the whole default when there are fewer than three.
COLORREF readProfileColor(LPCSTR section, LPCSTR key, COLORREF defaultColor, LPCSTR file);
BOOL writeProfileColor(LPCSTR section, LPCSTR key, COLORREF color, LPCSTR file);
