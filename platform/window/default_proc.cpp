// The default handling of messages that a window procedure passes on.
#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "platform/window/internal.h"

using namespace platform::window;

namespace {

// Supplies the standard reaction to messages that a window procedure does not handle itself, and 0
// for unknown windows or unlisted messages. Closing by keyboard runs in steps, from Alt+F4 to
// WM_SYSCOMMAND on the top-level window, then WM_CLOSE, then DestroyWindow, and each step is sent
// as a message so a procedure can intercept it. Backgrounds are filled from the window class's
// brush, and a null brush leaves the area untouched.
void EraseBackground(HWND hwnd, HDC dc) {
  Window* w = Find(hwnd);
  HBRUSH brush = w->cls->wc.hbrBackground;
  if (brush == nullptr || dc == nullptr) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  // A system colour index + 1 stands for that colour's brush.
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value <= COLOR_BTNHIGHLIGHT + 1) {
    // Undoes the offset of one: a value of 6 asks for colour 5. This brush belongs to this call
    // and is deleted after the fill, unlike the class's own brush below.
    HBRUSH solid = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
    FillRect(dc, &client, solid);
    DeleteObject(solid);
  } else {
    FillRect(dc, &client, brush);
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // WS_CAPTION consists of two bits, one of them WS_BORDER, so a plain nonzero test would also
      // accept a window with just a border.
      if ((w->style & WS_CAPTION) == WS_CAPTION && (w->style & WS_VISIBLE)) PaintFrame(w);
      return TRUE;
    case WM_GETTEXT: {
      if (wParam == 0 || lParam == 0) return 0;
      // wParam counts the terminator too. With wParam 5 and the text "Options", four characters
      // are copied, the zero goes to index 4 and 4 is returned.
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_NCPAINT:
      DrawDefaultFrame(w);
      return 0;
    case WM_NCACTIVATE:
      if (w->style & WS_VISIBLE) PaintFrame(w);
      // Activate in focus.cpp takes 0 here as a refusal to lose activation, so the default agrees.
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_SETCURSOR:
      if ((w->style & WS_CHILD) && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      // The parent's handler may have destroyed this window, which would leave w dangling, so the
      // handle is looked up again before w is used.
      if (Find(hwnd) == nullptr) return FALSE;
      if (LOWORD(lParam) == HTCLIENT && w->cls->wc.hCursor != nullptr) {
        SetCursor(w->cls->wc.hCursor);
        return TRUE;
      }
      return FALSE;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT)) {
        // The key may have arrived at a child control, but the command goes to the top-level
        // window around it.
        SendMessage(TopLevelOf(w)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;  // SC_SCREENSAVE and the rest: nothing to start or move here
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      return 0;
  }
}
