// The STATIC class: labels, icons, and filled or framed rectangles.
#include <map>

#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/draw.h"
#include "platform/kernel.h"

namespace platform::dialog {

namespace {

// Paints a control according to the kind in its style and keeps the icon of each SS_ICON control
// in a map keyed by window. An icon enters the map through SetIcon, either at creation from the
// control's text or later by STM_SETICON, and Paint reads it from there. The entry is dropped at
// WM_NCDESTROY, while the icon itself is left alone. Changes to text, icon or enabled state only
// invalidate the control, and the drawing happens at the next WM_PAINT.
std::map<HWND, HICON>& Icons() {
  static std::map<HWND, HICON> icons;
  return icons;
}

// The low five bits hold a number, not flags: SS_ICON is 3, which is also SS_CENTER | SS_RIGHT, so
// kinds must be compared for equality. SS_NOPREFIX, 0x80, lies outside the mask.
DWORD Kind(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x1F;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD kind = style & 0x1F;
  COLORREF black = GetSysColor(COLOR_WINDOWFRAME), grey = GetSysColor(COLOR_BTNSHADOW),
           white = RGB(255, 255, 255);
  switch (kind) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
      FillSolid(dc, r, kind == SS_BLACKRECT ? black : kind == SS_GRAYRECT ? grey : white);
      break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      COLORREF c = kind == SS_BLACKFRAME ? black : kind == SS_GRAYFRAME ? grey : white;
      Edge(dc, r, c, c);
      break;
    }
    case SS_ICON:
      FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
      if (HICON icon = Icons()[hwnd]) DrawIcon(dc, 0, 0, icon);
      break;
    // Kinds without a case of their own are drawn as left-aligned, wrapped text.
    default: {
      FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
      UINT format = DT_LEFT | DT_WORDBREAK;
      if (kind == SS_CENTER) format = DT_CENTER | DT_WORDBREAK;
      if (kind == SS_RIGHT) format = DT_RIGHT | DT_WORDBREAK;
      if (kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE) format = DT_LEFT;
      if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
      int length = GetWindowTextLength(hwnd);
      // The extra character is room for the terminator, which the resize below cuts off again.
      std::string text(static_cast<size_t>(length) + 1, '\0');
      GetWindowText(hwnd, text.data(), length + 1);
      text.resize(static_cast<size_t>(length));
      COLORREF colour = IsWindowEnabled(hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
      DrawTextIn(dc, FontOf(hwnd), text, &r, format, colour);
    }
  }
  EndPaint(hwnd, &ps);
}

void SetIcon(HWND hwnd, HICON icon) {
  // Stored before the move, so that a repaint caused by moving already finds the new icon.
  Icons()[hwnd] = icon;
  platform::IconImage image = platform::GetIconImage(icon);
  if (image.width > 0) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // GetWindowRect answers in screen coordinates while MoveWindow places a child in its parent's
    // client area, hence the conversion. The top left corner stays put and only the size follows
    // the image.
    POINT at{r.left, r.top};
    ScreenToClient(GetParent(hwnd), &at);
    MoveWindow(hwnd, at.x, at.y, image.width, image.height, TRUE);
  }
  // Needed even after the move: an icon of the same size, or one without an image, must also
  // replace the old drawing.
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // An icon control's text names the icon in the module of its window.
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      if (Kind(hwnd) == SS_ICON && cs->lpszName != nullptr && *cs->lpszName != '\0') {
        HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
        if (HICON icon = LoadIcon(instance, cs->lpszName)) SetIcon(hwnd, icon);
      }
      return 0;
    }
    case WM_NCDESTROY:
      // Waits for the last message a window gets, so no later one can put the entry back, and a
      // new window given the same handle starts without an icon.
      Icons().erase(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole control
    case WM_SETTEXT: {
      // The default procedure stores the text first, so the repaint reads the new one.
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETICON: {
      if (Kind(hwnd) != SS_ICON) return 0;
      // Read before SetIcon overwrites it. The first call on a control returns null.
      HICON previous = Icons()[hwnd];
      SetIcon(hwnd, reinterpret_cast<HICON>(wParam));
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
      return Kind(hwnd) == SS_ICON ? reinterpret_cast<LRESULT>(Icons()[hwnd]) : 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace platform::dialog
