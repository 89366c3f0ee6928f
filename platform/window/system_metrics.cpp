// System metrics, colours and the clocks.
#include <ctime>

#include "platform/backend/backend.h"
#include "platform/clock.h"
#include "platform/user.h"

int GetMonitorCount() {
  const auto monitors = platform::CurrentBackend().Monitors();
  return monitors.empty() ? 1 : static_cast<int>(monitors.size());
}

BOOL GetMonitorRect(int index, RECT* rect) {
  platform::Driver& b = platform::CurrentBackend();
  const auto monitors = b.Monitors();
  if (rect == nullptr || index < 0 || index >= GetMonitorCount()) return FALSE;
  *rect = monitors.empty() ? RECT{0, 0, static_cast<std::int16_t>(b.ScreenWidth()),
                                  static_cast<std::int16_t>(b.ScreenHeight())}
                           : monitors[static_cast<std::size_t>(index)];
  return TRUE;
}

int GetSystemMetrics(int index) {
  platform::Driver& b = platform::CurrentBackend();
  switch (index) {
    case SM_CXSCREEN:
      return b.ScreenWidth();
    case SM_CYSCREEN:
      return b.ScreenHeight();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
      return 18;
    case SM_MOUSEPRESENT:
      return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_SWAPBUTTON:
    case SM_PENWINDOWS:
    default:
      return 0;
  }
}

COLORREF GetSysColor(int index) {
  // The classic default scheme.
  static constexpr COLORREF kColours[] = {
      RGB(192, 192, 192),  // scroll bar
      RGB(0, 128, 128),    // desktop
      RGB(0, 0, 128),      // active caption
      RGB(255, 255, 255),  // inactive caption
      RGB(255, 255, 255),  // menu
      RGB(255, 255, 255),  // window
      RGB(0, 0, 0),        // window frame
      RGB(0, 0, 0),        // menu text
      RGB(0, 0, 0),        // window text
      RGB(255, 255, 255),  // caption text
      RGB(192, 192, 192),  // active border
      RGB(192, 192, 192),  // inactive border
      RGB(255, 255, 232),  // application workspace
      RGB(0, 0, 128),      // highlight
      RGB(255, 255, 255),  // highlight text
      RGB(192, 192, 192),  // button face
      RGB(128, 128, 128),  // button shadow
      RGB(128, 128, 128),  // grey text
      RGB(0, 0, 0),        // button text
      RGB(0, 0, 0),        // inactive caption text
      RGB(255, 255, 255),  // button highlight
  };
  if (index < 0 || index >= static_cast<int>(std::size(kColours))) return 0;
  return kColours[index];
}

DWORD timeGetTime() {
  return platform::CurrentBackend().Now();
}

void MessageBeep(UINT /*type*/) {}
