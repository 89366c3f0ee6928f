// The page's keys as the platform's virtual-key codes.
#pragma once

#include "platform/wintypes.h"

namespace platform {

// From a keyboard event's `code` (the key's place on a US keyboard) and `key` (what it means in
// the user's layout); 0 for keys the platform has no code for.
UINT VirtualKeyOfDomKey(const char* code, const char* key);

}  // namespace platform
