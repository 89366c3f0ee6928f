// The BUTTON class: push buttons (the default one with its thick border), check boxes and
// group boxes.
#include <algorithm>
#include <map>
#include <string>

#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/draw.h"

namespace platform::dialog {

namespace {

// Kept per window and created with these defaults the first time a message asks for it, so no
// set-up at window creation is needed; WM_NCDESTROY removes it.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool tracking = false;  // the mouse pressed it and holds the capture
  // Set by the key press this button saw itself, so a space released here after being pressed in
  // another window does not click.
  bool spaceDown = false;
  bool focus = false;
};

// References into the map stay valid while other buttons are added, which lets callers hold a
// ButtonState& across calls; erasing the window's own entry ends that.
std::map<HWND, ButtonState>& States() {
  static std::map<HWND, ButtonState> states;
  return states;
}

// The check box square and the gap before its label, at 96 dots per inch; they grow with the
// resolution as the dialog's text does, so a doubled dialog has doubled squares.
constexpr int kCheckBoxSize = 13;
constexpr int kLabelGap = 4;

// Rounds to the nearest pixel: at 144 dots per inch the 13-pixel square becomes (13 * 144 + 48) /
// 96 = 20.
int ForResolution(int pixels) {
  return (pixels * text::DotsPerInch() + text::kBaseDotsPerInch / 2) / text::kBaseDotsPerInch;
}

// The low four bits of the style hold one button kind as a number, not as flags, so they must be
// compared whole; bits above them, such as BS_LEFTTEXT, are tested separately.
DWORD Kind(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
}

bool IsPush(DWORD kind) {
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

// The buffer has one extra character for the terminator that GetWindowText writes; the final
// resize drops it again.
std::string Text(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// Cuts a computed int to 16 bits for the braced RECTs; a coordinate outside -32768 to 32767 would
// wrap.
std::int16_t S(int v) {
  return static_cast<std::int16_t>(v);
}

// The dotted focus rectangle around a label's text.
void FocusAround(HDC dc, const RECT& textBox, const RECT& limit) {
  // Two pixels of room at the sides and one above and below, clipped so that a long label cannot
  // push the rectangle past the limit.
  RECT f{S(textBox.left - 2), S(textBox.top - 1), S(textBox.right + 2), S(textBox.bottom + 1)};
  IntersectRect(&f, &f, &limit);
  DrawFocusRect(dc, &f);
}

void PaintPush(HWND hwnd, HDC dc, const RECT& r, const ButtonState& s, bool isDefault) {
  COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW),
           frame = GetSysColor(COLOR_WINDOWFRAME), white = GetSysColor(COLOR_BTNHIGHLIGHT);
  FillSolid(dc, r, face);
  // The black outline with its corners left out; the default button's is a pixel thicker.
  FillSolid(dc, RECT{S(r.left + 1), r.top, S(r.right - 1), S(r.top + 1)}, frame);
  FillSolid(dc, RECT{S(r.left + 1), S(r.bottom - 1), S(r.right - 1), r.bottom}, frame);
  FillSolid(dc, RECT{r.left, S(r.top + 1), S(r.left + 1), S(r.bottom - 1)}, frame);
  FillSolid(dc, RECT{S(r.right - 1), S(r.top + 1), r.right, S(r.bottom - 1)}, frame);
  RECT in{S(r.left + 1), S(r.top + 1), S(r.right - 1), S(r.bottom - 1)};
  // The second ring uses up one pixel on each side, so the bevel and label below are laid out in
  // the shrunken rectangle.
  if (isDefault) {
    Edge(dc, in, frame, frame);
    InflateRect(&in, -1, -1);
  }
  if (s.pushed) {
    Edge(dc, in, shadow, face);
  } else {
    Edge(dc, in, white, shadow);
    Edge(dc, RECT{S(in.left + 1), S(in.top + 1), S(in.right - 1), S(in.bottom - 1)}, white, shadow);
  }
  RECT label = in;
  InflateRect(&label, -2, -2);
  // The label moves one pixel right and down with the pressed face; the focus rectangle is derived
  // from the same label and moves along.
  if (s.pushed) OffsetRect(&label, 1, 1);
  const text::Font& font = FontOf(hwnd);
  std::string text = Text(hwnd);
  COLORREF colour = IsWindowEnabled(hwnd) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  DrawTextIn(dc, font, text, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour);
  if (s.focus) {
    RECT box = label;
    // DT_CALCRECT measures without drawing and does not centre, so the centred position is worked
    // out by hand: text 40 wide in a label 60 wide starts 10 pixels in.
    DrawTextIn(dc, font, text, &box, DT_CALCRECT | DT_SINGLELINE, colour);
    int w = box.right - box.left, h = box.bottom - box.top;
    RECT centred{S(label.left + (label.right - label.left - w) / 2),
                 S(label.top + (label.bottom - label.top - h) / 2), 0, 0};
    centred.right = S(centred.left + w);
    centred.bottom = S(centred.top + h);
    FocusAround(dc, centred, label);
  }
}

// Paint sends every kind here that is neither a push button nor a group box, so other button kinds
// also get a square.
void PaintCheckBox(HWND hwnd, HDC dc, const RECT& r, const ButtonState& s) {
  FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  const int size = ForResolution(kCheckBoxSize);
  const int line = std::max(1, ForResolution(1));  // the frame's and the X's thickness
  int top = r.top + (r.bottom - r.top - size) / 2;
  bool leftText = (GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
  int boxLeft = leftText ? r.right - size : r.left;
  RECT box{S(boxLeft), S(top), S(boxLeft + size), S(top + size)};
  bool enabled = IsWindowEnabled(hwnd);
  FillSolid(dc, box, s.pushed ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
  COLORREF ink = enabled ? GetSysColor(COLOR_WINDOWFRAME) : GetSysColor(COLOR_GRAYTEXT);
  // Draws the frame as nested one-pixel rings, each a pixel further in, until it is as thick as
  // the resolution asks.
  for (int i = 0; i < line; ++i)
    Edge(dc, RECT{S(box.left + i), S(box.top + i), S(box.right - i), S(box.bottom - i)}, ink, ink);
  if (s.check != BST_UNCHECKED) {
    // The X from corner to corner inside the frame.
    for (int i = line; i + line <= size - line; ++i) {
      FillSolid(dc, RECT{S(box.left + i), S(box.top + i), S(box.left + i + line), S(box.top + i + line)},
                ink);
      FillSolid(dc, RECT{S(box.right - line - i), S(box.top + i), S(box.right - i), S(box.top + i + line)},
                ink);
    }
  }
  const text::Font& font = FontOf(hwnd);
  std::string text = Text(hwnd);
  RECT label = r;
  if (leftText) {
    label.right = S(box.left - ForResolution(kLabelGap));
  } else {
    label.left = S(box.right + ForResolution(kLabelGap));
  }
  COLORREF colour = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  DrawTextIn(dc, font, text, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, colour);
  if (s.focus) {
    RECT extent = label;
    DrawTextIn(dc, font, text, &extent, DT_CALCRECT | DT_SINGLELINE, colour);
    // The label is left-aligned, so only the vertical position has to be centred; the limit is the
    // whole control, which leaves the margin room in the gap beside the square.
    int h = extent.bottom - extent.top;
    extent.top = S(label.top + (label.bottom - label.top - h) / 2);
    extent.bottom = S(extent.top + h);
    FocusAround(dc, extent, r);
  }
}

// The frame's top edge runs through the middle of the caption's height. The interior is not
// filled, because the controls the box surrounds lie there.
void PaintGroupBox(HWND hwnd, HDC dc, const RECT& r) {
  const text::Font& font = FontOf(hwnd);
  int lineY = r.top + text::FontMetrics(font).height / 2;
  COLORREF grey = GetSysColor(COLOR_BTNSHADOW);
  Edge(dc, RECT{r.left, S(lineY), r.right, r.bottom}, grey, grey);
  std::string text = Text(hwnd);
  if (text.empty()) return;
  RECT label{S(r.left + 8), r.top, S(r.right - 8), r.bottom};
  RECT extent = label;
  DrawTextIn(dc, font, text, &extent, DT_CALCRECT | DT_SINGLELINE, 0);
  // Wipes the stretch of frame behind the caption with two pixels to spare on each side, but not
  // beyond the label's right limit, so a long caption leaves the corner standing.
  RECT gap{S(extent.left - 2), extent.top, S(std::min<int>(extent.right + 2, label.right)), extent.bottom};
  FillSolid(dc, gap, GetSysColor(COLOR_BTNFACE));
  COLORREF colour = IsWindowEnabled(hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
  DrawTextIn(dc, font, text, &label, DT_LEFT | DT_SINGLELINE, colour);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  const ButtonState& s = States()[hwnd];
  DWORD kind = Kind(hwnd);
  if (IsPush(kind)) {
    PaintPush(hwnd, dc, r, s, kind == BS_DEFPUSHBUTTON);
  } else if (kind == BS_GROUPBOX) {
    PaintGroupBox(hwnd, dc, r);
  } else {
    PaintCheckBox(hwnd, dc, r, s);
  }
  EndPaint(hwnd, &ps);
}

// Returning early when nothing changes keeps a tracked mouse from repainting the button on every
// move.
void SetPushed(HWND hwnd, bool pushed) {
  ButtonState& s = States()[hwnd];
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// A plain check box is left as it is for the parent to set. The automatic one changes before the
// notification, so a handler that asks for BM_GETCHECK reads the new value. Notify comes last
// because the handler may destroy the button, after which its state must not be touched.
void Click(HWND hwnd) {
  if (Kind(hwnd) == BS_AUTOCHECKBOX) {
    ButtonState& s = States()[hwnd];
    s.check = s.check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  Notify(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT r;
  GetClientRect(hwnd, &r);
  // The halves are signed: with the capture held, a pointer one pixel left of the button arrives
  // as 0xFFFF and has to become -1, not 65535.
  POINT p{static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))),
          static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
  return PtInRect(&r, p) != FALSE;
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD kind = Kind(hwnd);
  switch (message) {
    case WM_NCDESTROY:
      States().erase(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    // Claims the erasing as done; push buttons and check boxes fill their whole area when painted.
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      // A group box lets the mouse through to the controls it surrounds.
      if (kind == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
      if (kind == BS_GROUPBOX) return DLGC_STATIC;
      // The dialog code recognises push buttons, and which one looks default, by these two flags
      // alone, so they must follow the current style.
      if (IsPush(kind))
        return DLGC_BUTTON | (kind == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return DLGC_BUTTON;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      if (kind == BS_GROUPBOX) return 0;
      States()[hwnd].focus = true;
      // Inside a dialog this can send BM_SETSTYLE straight back to this window, so the kind read
      // at the top may be out of date afterwards.
      OnControlFocus(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS: {
      ButtonState& s = States()[hwnd];
      s.focus = false;
      s.spaceDown = false;
      // Losing the focus abandons a press without a click. Tracking is cleared before the capture
      // goes, so messages caused by the release find the press already over.
      if (s.tracking) {
        s.tracking = false;
        ReleaseCapture();
      }
      s.pushed = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (kind == BS_GROUPBOX) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Handlers run by the focus change may put the focus elsewhere; the press is then dropped
      // rather than tracked without focus.
      if (GetFocus() != hwnd) return 0;
      // The capture brings moves and the release here even when the pointer has left the button;
      // dragging out raises it and dragging back sinks it again.
      SetCapture(hwnd);
      States()[hwnd].tracking = true;
      SetPushed(hwnd, true);
      return 0;
    case WM_MOUSEMOVE:
      if (States()[hwnd].tracking) SetPushed(hwnd, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      ButtonState& s = States()[hwnd];
      if (!s.tracking) return 0;
      s.tracking = false;
      ReleaseCapture();
      bool inside = Inside(hwnd, lParam);
      SetPushed(hwnd, false);
      if (inside) Click(hwnd);  // a press released outside does nothing
      return 0;
    }
    case WM_KEYDOWN:
      // Auto-repeats of a held key fall through to the default procedure, so one press sinks the
      // button once.
      if (wParam == VK_SPACE && kind != BS_GROUPBOX && !(lParam & KF_REPEAT_BIT)) {
        States()[hwnd].spaceDown = true;
        SetPushed(hwnd, true);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYUP:
      if (wParam == VK_SPACE && States()[hwnd].spaceDown) {
        States()[hwnd].spaceDown = false;
        SetPushed(hwnd, false);
        Click(hwnd);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case kButtonClick:
      Click(hwnd);
      return 0;
    case BM_GETCHECK:
      return IsPush(kind) || kind == BS_GROUPBOX ? 0 : static_cast<LRESULT>(States()[hwnd].check);
    case BM_SETCHECK:
      // Any non-zero wParam counts as checked, so 2 is stored as BST_CHECKED; setting the value
      // already held causes no repaint.
      if (!IsPush(kind) && kind != BS_GROUPBOX && States()[hwnd].check != (wParam != 0 ? 1u : 0u)) {
        States()[hwnd].check = wParam != 0 ? BST_CHECKED : BST_UNCHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case BM_GETSTATE: {
      const ButtonState& s = States()[hwnd];
      // The check value sits in the low bits beside the flags: checked, pushed and focused gives 1
      // | 4 | 8 = 13.
      return static_cast<LRESULT>(s.check | (s.pushed ? BST_PUSHED : 0) | (s.focus ? BST_FOCUS : 0));
    }
    case BM_SETSTATE:
      SetPushed(hwnd, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
      // Swaps the kind and keeps every other style bit: 0x50010000 with wParam 1 becomes
      // 0x50010001.
      SetWindowLong(hwnd, GWL_STYLE,
                    (style & ~static_cast<LONG_PTR>(0x0F)) | static_cast<LONG_PTR>(wParam & 0x0F));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace platform::dialog
