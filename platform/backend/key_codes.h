// PC set-1 scan codes of the virtual keys, for the key messages' lParam.
#pragma once

#include "platform/wintypes.h"

namespace platform {

struct ScanCode {
  UINT code = 0;
  bool extended = false;
};

ScanCode ScanCodeOf(UINT virtualKey);
// The virtual key at a scan code's place on a US keyboard; 0 where none is known. The right
// Ctrl and Alt and the keypad's Enter (extended) are the left ones' keys.
UINT VirtualKeyAt(ScanCode scan);

}  // namespace platform
