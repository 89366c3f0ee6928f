// PC set-1 scan codes of the virtual keys, for the key messages' lParam.
#pragma once

#include "platform/wintypes.h"

namespace platform {

struct ScanCode {
  UINT code = 0;
  bool extended = false;
};

ScanCode ScanCodeOf(UINT virtualKey);

}  // namespace platform
