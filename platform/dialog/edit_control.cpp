// The EDIT class, single line: caret and selection, typing within a limit, horizontal
// scrolling, and a password mask that shows one mask character per letter.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/draw.h"

namespace platform::dialog {

namespace {

constexpr size_t kDefaultLimit = 30000;
constexpr int kInset = 3;  // the inner ring and the margin before the text

// `caret` and `anchor` are positions between characters, from 0 to text.size(), and equal ones
// mean no selection. Code that changes `text` has to bring both back into range, as the drawing
// and editing code cuts substrings with them.
struct EditState {
  std::string text;
  size_t caret = 0;
  size_t anchor = 0;  // the selection runs between anchor and caret
  int scroll = 0;     // pixels of text scrolled off to the left
  size_t limit = kDefaultLimit;
  char mask = 0;
  bool focus = false;
  bool dragging = false;
};

std::map<HWND, EditState>& States() {
  // References into a std::map stay valid while other entries come and go, so a handler can hold
  // its EditState while a notification creates or destroys other edit boxes.
  static std::map<HWND, EditState> states;
  return states;
}

DWORD Style(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// The masked form has the same length as the text, so caret and selection positions fit both.
std::string Shown(const EditState& s) {
  return s.mask != 0 ? std::string(s.text.size(), s.mask) : s.text;
}

RECT TextArea(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  InflateRect(&r, -kInset, -1);
  return r;
}

int Width(const RECT& r) {
  return r.right - r.left;
}

// Adjusts `scroll` to bring the caret into the box; needed after each change of text or caret.
// With width 100, scroll 0 and the caret at 130, scroll becomes 130 - 100 + 25 = 55, which puts
// the caret at 75 in the box.
void KeepCaretVisible(HWND hwnd, EditState& s) {
  const text::Font& font = FontOf(hwnd);
  std::string shown = Shown(s);
  int caretX = text::TextWidth(font, std::string_view(shown).substr(0, s.caret));
  int width = Width(TextArea(hwnd)) - 1;
  // Scroll by a quarter of the box at a time, as a wider jump reads better when typing.
  if (caretX - s.scroll > width) s.scroll = caretX - width + width / 4;
  if (caretX < s.scroll) s.scroll = std::max(0, caretX - width / 4);
  int total = text::TextWidth(font, shown);
  // Limits the scroll so that no needless gap opens after the text. In the case above, with the
  // text also ending at 130, 55 is reduced to 31 and the caret lands at 99. Text narrower than the
  // box returns to 0.
  s.scroll = std::max(0, std::min(s.scroll, std::max(0, total - width + 1)));
  if (caretX - s.scroll > width) s.scroll = caretX - width;
}

void Changed(HWND hwnd, EditState& s) {
  KeepCaretVisible(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  // Sent after the state is complete, so a dialog that reads the text in answer gets the new one.
  Notify(hwnd, EN_UPDATE);
  Notify(hwnd, EN_CHANGE);
}

// Replaces the selection with `insert`, as much of it as the limit (and, without automatic
// scrolling, the width of the box) lets in. False when nothing could go in.
bool ReplaceSelection(HWND hwnd, EditState& s, std::string insert) {
  size_t from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
  // The selected characters are about to go, so they free room: limit 10, length 8 and 3 selected
  // leave 5 kept and 5 free. The comparison comes first because WM_SETTEXT ignores the limit, and
  // the unsigned subtraction would wrap for a text already longer.
  size_t room = s.limit > s.text.size() - (to - from) ? s.limit - (s.text.size() - (to - from)) : 0;
  bool cut = insert.size() > room;
  if (cut) insert.resize(room);
  std::string next = s.text.substr(0, from) + insert + s.text.substr(to);
  if (!(Style(hwnd) & ES_AUTOHSCROLL)) {
    const text::Font& font = FontOf(hwnd);
    int width = Width(TextArea(hwnd)) - 1;
    // Drops inserted characters from the end until the result fits, measured as it will be shown,
    // mask included. The text already there is not shortened, even if it is too wide by itself.
    while (!insert.empty()) {
      std::string shown = s.mask != 0 ? std::string(next.size(), s.mask) : next;
      if (text::TextWidth(font, shown) <= width) break;
      insert.pop_back();
      next = s.text.substr(0, from) + insert + s.text.substr(to);
      cut = true;
    }
  }
  if (cut) Notify(hwnd, EN_MAXTEXT);
  // With a selection the call goes on even when nothing is inserted; this is how deleting works,
  // through an empty `insert`.
  if (insert.empty() && from == to) return false;
  s.text = std::move(next);
  s.caret = s.anchor = from + insert.size();
  Changed(hwnd, s);
  return true;
}

void DrawBorder(HWND hwnd) {
  if (!(Style(hwnd) & WS_BORDER)) return;
  HDC dc = GetWindowDC(hwnd);
  if (dc == nullptr) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0, 0.
  OffsetRect(&r, -r.left, -r.top);
  Edge(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  ReleaseDC(hwnd, dc);
}

// Draws the whole text in the normal colour, then covers the selected part with the highlight and
// draws that part again, and last inverts the caret. The order matters, since each step paints
// over the one before.
void Paint(HWND hwnd) {
  EditState& s = States()[hwnd];
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  bool enabled = IsWindowEnabled(hwnd);
  FillSolid(dc, r, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
  Edge(dc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE));
  const text::Font& font = FontOf(hwnd);
  text::Metrics m = text::FontMetrics(font);
  RECT area = TextArea(hwnd);
  int x = area.left - s.scroll;
  int y = r.top + (r.bottom - r.top - m.height) / 2;
  std::string shown = Shown(s);
  COLORREF ink = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
  text::DrawLine(dc, font, x, y, shown, ink, &area);
  size_t from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
  // The selection is kept without the focus but not shown.
  if (s.focus && from != to) {
    std::string_view view(shown);
    int left = x + text::TextWidth(font, view.substr(0, from));
    int right = left + text::TextWidth(font, view.substr(from, to - from));
    RECT selection{static_cast<std::int16_t>(left), static_cast<std::int16_t>(y),
                   static_cast<std::int16_t>(right), static_cast<std::int16_t>(y + m.height)};
    IntersectRect(&selection, &selection, &area);
    FillSolid(dc, selection, GetSysColor(COLOR_HIGHLIGHT));
    text::DrawLine(dc, font, left, y, view.substr(from, to - from), GetSysColor(COLOR_HIGHLIGHTTEXT),
                   &selection);
  }
  if (s.focus) {
    int cx = x + text::TextWidth(font, std::string_view(shown).substr(0, s.caret));
    RECT caret{static_cast<std::int16_t>(cx), static_cast<std::int16_t>(y), static_cast<std::int16_t>(cx + 1),
               static_cast<std::int16_t>(y + m.height)};
    // The caret is a column one pixel wide, inverted as part of the painting, so moving it takes a
    // repaint of the box; hence the InvalidateRect in MoveCaret.
    if (IntersectRect(&caret, &caret, &area)) InvertRect(dc, &caret);
  }
  EndPaint(hwnd, &ps);
  // The border lies outside the client area that BeginPaint covers, so it needs its own DC.
  DrawBorder(hwnd);
}

// `to` may lie past the end and is cut back, which lets the Right key pass caret + 1 without a
// check. With `extend` the anchor stays put and the selection grows or shrinks.
void MoveCaret(HWND hwnd, EditState& s, size_t to, bool extend) {
  s.caret = std::min(to, s.text.size());
  if (!extend) s.anchor = s.caret;
  KeepCaretVisible(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
}

size_t HitAt(HWND hwnd, const EditState& s, LPARAM lParam) {
  // The coordinate is signed: while dragging, the mouse can be left of the box, and 0xFFFB has to
  // read as -5. Subtracting the text's left edge and adding the scroll gives a distance from the
  // start of the text.
  int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
  return text::HitTest(FontOf(hwnd), Shown(s), x - TextArea(hwnd).left + s.scroll);
}

bool Shift() {
  return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// Returns 0 for a key dealt with here and 1 for one that EditProc should hand to DefWindowProc.
LRESULT Key(HWND hwnd, EditState& s, WPARAM key) {
  size_t from = std::min(s.anchor, s.caret), to = std::max(s.anchor, s.caret);
  switch (key) {
    case VK_LEFT:
      // Without Shift, Left first collapses a selection to its start and Right to its end, instead
      // of moving by a character.
      if (!Shift() && from != to) {
        MoveCaret(hwnd, s, from, false);
      } else {
        MoveCaret(hwnd, s, s.caret > 0 ? s.caret - 1 : 0, Shift());
      }
      return 0;
    case VK_RIGHT:
      if (!Shift() && from != to) {
        MoveCaret(hwnd, s, to, false);
      } else {
        MoveCaret(hwnd, s, s.caret + 1, Shift());
      }
      return 0;
    case VK_HOME:
      MoveCaret(hwnd, s, 0, Shift());
      return 0;
    case VK_END:
      MoveCaret(hwnd, s, s.text.size(), Shift());
      return 0;
    case VK_DELETE:
      if (Style(hwnd) & ES_READONLY) return 0;
      if (from == to) {
        if (to >= s.text.size()) return 0;
        // Selects the character after the caret, so that ReplaceSelection can remove it like any
        // other selection.
        s.caret = to + 1;
        s.anchor = to;
      }
      ReplaceSelection(hwnd, s, "");
      return 0;
    default:
      return 1;
  }
}

void Typed(HWND hwnd, EditState& s, unsigned char ch) {
  // Read-only stops typing and deleting by the user; WM_SETTEXT and EM_REPLACESEL do not check the
  // style and still change the text.
  if (Style(hwnd) & ES_READONLY) return;
  if (ch == 0x08) {
    if (s.anchor == s.caret) {
      if (s.caret == 0) return;
      // Backspace without a selection selects the character before the caret and deletes that.
      s.anchor = s.caret - 1;
    }
    ReplaceSelection(hwnd, s, "");
    return;
  }
  if (ch < 0x20 || ch == 0x7F) return;
  if (!ReplaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)))) MessageBeep(0);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      EditState& s = States()[hwnd];
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      s.text = cs->lpszName != nullptr ? cs->lpszName : "";
      if (Style(hwnd) & ES_PASSWORD) s.mask = '*';
      return 0;
    }
    case WM_NCDESTROY:
      States().erase(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCPAINT:
      DrawBorder(hwnd);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, since Paint fills the whole client area; erasing it first
      // would only add flicker.
      return 1;
    case WM_GETDLGCODE:
      // Within IsDialogMessage this brings characters and arrows here, while Tab, Enter and Escape
      // stay with the dialog. DLGC_HASSETSEL also makes FocusByKeyboard select the text and keeps
      // the contents out of the mnemonic search.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      EditState& s = States()[hwnd];
      s.text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
      // Reset before Changed measures anything, as the old positions may lie past the end of the
      // new text.
      s.caret = s.anchor = 0;
      s.scroll = 0;
      Changed(hwnd, s);
      return TRUE;
    }
    case WM_GETTEXT: {
      const EditState& s = States()[hwnd];
      if (wParam == 0 || lParam == 0) return 0;
      // wParam counts the terminating zero: a buffer of 5 receives at most 4 characters.
      size_t n = std::min(s.text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(reinterpret_cast<char*>(lParam), s.text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(States()[hwnd].text.size());
    case WM_CHAR:
      Typed(hwnd, States()[hwnd], static_cast<unsigned char>(wParam));
      return 0;
    case WM_KEYDOWN:
      if (Key(hwnd, States()[hwnd], wParam) == 0) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      States()[hwnd].focus = true;
      OnControlFocus(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      Notify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      States()[hwnd].focus = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      Notify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // SetFocus runs other handlers, which may move the focus elsewhere; the click is then
      // dropped, before any capture is taken.
      if (GetFocus() != hwnd) return 0;
      EditState& s = States()[hwnd];
      MoveCaret(hwnd, s, HitAt(hwnd, s, lParam), (wParam & MK_SHIFT) != 0);
      s.dragging = true;
      // Capture keeps the mouse messages coming while a drag runs outside the box; WM_LBUTTONUP
      // gives it back.
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE: {
      EditState& s = States()[hwnd];
      if (s.dragging) MoveCaret(hwnd, s, HitAt(hwnd, s, lParam), true);
      return 0;
    }
    case WM_LBUTTONUP: {
      EditState& s = States()[hwnd];
      if (s.dragging) {
        s.dragging = false;
        ReleaseCapture();
      }
      return 0;
    }
    case EM_GETSEL: {
      const EditState& s = States()[hwnd];
      // Reports start and end in order, so the caller cannot tell at which end the caret stands.
      return MAKELONG(static_cast<WORD>(std::min(s.anchor, s.caret)),
                      static_cast<WORD>(std::max(s.anchor, s.caret)));
    }
    case EM_SETSEL: {
      EditState& s = States()[hwnd];
      // Both positions come packed in lParam, start in the low word. FocusByKeyboard sends 0 and
      // 0xFFFF, which puts the anchor at 0 and the caret at the end of the text.
      size_t start = LOWORD(static_cast<std::uintptr_t>(lParam)),
             end = HIWORD(static_cast<std::uintptr_t>(lParam));
      s.anchor = std::min(start, s.text.size());
      s.caret = end == 0xFFFF ? s.text.size() : std::min(end, s.text.size());
      KeepCaretVisible(hwnd, s);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(hwnd, States()[hwnd], lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit, 65535. A text already longer is not cut; the limit
      // applies to later insertions.
      States()[hwnd].limit = wParam == 0 ? 0xFFFF : static_cast<size_t>(wParam & 0xFFFF);
      return 0;
    case EM_SETPASSWORDCHAR:
      States()[hwnd].mask = static_cast<char>(wParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case EM_GETPASSWORDCHAR:
      // The cast keeps a mask character above 0x7F from turning negative where char is signed.
      return static_cast<unsigned char>(States()[hwnd].mask);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace platform::dialog
