// Message boxes: a dialog laid out around its wrapped text, icon and buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog/dialog_internal.h"
#include "platform/kernel.h"

namespace platform::dialog {

namespace {

// Builds a message box out of an empty dialog template, measures its contents and runs it modally
// until a button id comes back. MessageBox packs its arguments into a Request and passes its
// address through dialog creation, so that MessageBoxProc gets it with WM_INITDIALOG and Layout
// can create the children and size the window. The style word is the only source for the button
// set: Layout and the WM_COMMAND handler both derive it through Buttons, so what is shown and what
// is accepted stay in step.
struct ButtonSpec {
  int id;
  const char* text;
};

// Lives on MessageBox's stack while the dialog keeps a bare pointer to it in DWL_USER, so it must
// outlast the modal loop.
struct Request {
  std::string text;
  UINT style = 0;
  HWND owner = nullptr;
};

constexpr int kMargin = 12;

// The order is both the left-to-right order on screen and the index that the MB_DEFBUTTON bits
// select. An unknown type falls back to a lone OK, so the list is never empty, which Layout relies
// on when it takes size() - 1.
std::vector<ButtonSpec> Buttons(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

// A null result means no icon, and Layout then reserves no room for one.
LPCSTR IconName(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

// The id travels in the menu argument, as for any child window. Going through WORD keeps -1 as
// 65535 instead of sign-extending it to the width of a pointer.
HWND Child(HWND box, LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w, int h, int id) {
  return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, box,
                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(id))), nullptr,
                        nullptr);
}

void Layout(HWND box, const Request& r) {
  const text::Font& font = DialogFont(box);
  text::Metrics m = text::FontMetrics(font);
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // Text wraps at five eighths of the screen, 400 pixels on a 640-pixel one, but is never squeezed
  // below 100.
  int maxText = std::max(100, screenW * 5 / 8);
  std::vector<std::string> lines = text::BreakLines(font, r.text, maxText, true);
  int textW = 0;
  for (const auto& line : lines) textW = std::max(textW, text::TextWidth(font, line));
  int textH = static_cast<int>(lines.size()) * m.height;

  LPCSTR iconName = IconName(r.style);
  int iconSide = iconName != nullptr ? GetSystemMetrics(SM_CXICON) : 0;
  // With a 32-pixel icon the text starts at 12 + 32 + 12 = 56, without one at 12.
  int textX = kMargin + (iconSide > 0 ? iconSide + kMargin : 0);
  int bodyH = std::max(textH, iconSide);
  std::vector<ButtonSpec> buttons = Buttons(r.style);
  // Buttons are 40 by 14 dialog units, rounded to pixels: an average width of 6 and a height of 13
  // give 60 by 23.
  int buttonW = (40 * m.averageWidth + 2) / 4, buttonH = (14 * m.height + 4) / 8, gap = 8;
  int rowW = static_cast<int>(buttons.size()) * buttonW + (static_cast<int>(buttons.size()) - 1) * gap;
  int clientW = std::max(textX + textW + kMargin, rowW + 2 * kMargin);
  int clientH = kMargin + bodyH + kMargin + buttonH + kMargin;

  if (iconName != nullptr) {
    HWND icon = Child(box, "STATIC", "", SS_ICON, kMargin, kMargin, iconSide, iconSide, -1);
    // The icon goes in by message because the control was created with empty text, which names no
    // icon to load.
    SendMessage(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, iconName)), 0);
  }
  // The control wraps the text again when it paints, so it needs at least the width measured here.
  // SS_NOPREFIX keeps an ampersand in the message visible, and the shorter of text and icon is
  // centred against the taller.
  Child(box, "STATIC", r.text.c_str(), SS_LEFT | SS_NOPREFIX, textX, kMargin + (bodyH - textH) / 2, textW + 1,
        textH, -1);
  // MB_DEFBUTTON2 is 0x0100 and gives index 1. A choice past the end takes the last button:
  // MB_DEFBUTTON3 on a Yes/No box gives No.
  size_t defaultIndex = std::min<size_t>((r.style & MB_DEFMASK) >> 8, buttons.size() - 1);
  int x = (clientW - rowW) / 2, y = kMargin + bodyH + kMargin;
  HWND focus = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    DWORD kind =
        (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
    HWND button = Child(box, "BUTTON", buttons[i].text, kind, x, y, buttonW, buttonH, buttons[i].id);
    if (i == defaultIndex) focus = button;
    x += buttonW + gap;
  }
  SendMessage(box, DM_SETDEFID, static_cast<WPARAM>(buttons[defaultIndex].id), 0);
  bool cancels =
      std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
  // Without a Cancel button, closing has no answer to return, so Yes/No and Abort/Retry/Ignore
  // boxes lose the close command. A box with only OK keeps it, since MessageBoxProc turns it into
  // IDOK.
  if (!cancels && buttons.size() > 1)
    EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

  RECT frame{0, 0, static_cast<std::int16_t>(clientW), static_cast<std::int16_t>(clientH)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(box, GWL_EXSTYLE)));
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  RECT around{0, 0, static_cast<std::int16_t>(screenW), static_cast<std::int16_t>(screenH)};
  // A hidden or absent owner leaves the screen as the area to centre on.
  if (r.owner != nullptr && IsWindowVisible(r.owner)) GetWindowRect(r.owner, &around);
  // The upper bound never drops below 0, so std::clamp gets a valid range and a box wider than the
  // screen starts at its left edge. On a 640-pixel screen, a 300-pixel box over an owner spanning
  // 500 to 640 would start at 420 and is pulled back to 340.
  int left = std::clamp(around.left + (around.right - around.left - w) / 2, 0, std::max(0, screenW - w));
  int top = std::clamp(around.top + (around.bottom - around.top - h) / 2, 0, std::max(0, screenH - h));
  MoveWindow(box, left, top, w, h, TRUE);
  SetFocus(focus);
}

BOOL CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLong(box, DWL_USER, lParam);
      Layout(box, *reinterpret_cast<const Request*>(lParam));
      return FALSE;  // the focus is on the default button already
    case WM_COMMAND: {
      const auto& r = *reinterpret_cast<const Request*>(GetWindowLong(box, DWL_USER));
      std::vector<ButtonSpec> buttons = Buttons(r.style);
      int id = static_cast<int>(wParam);
      bool known =
          std::any_of(buttons.begin(), buttons.end(), [id](const ButtonSpec& b) { return b.id == id; });
      // Escape and the close command give OK in a box that has only OK.
      if (!known && id == IDCANCEL && buttons.size() == 1) {
        id = IDOK;
        known = true;
      }
      // Ids without a button are swallowed, so Escape does nothing in a Yes/No box.
      if (known) EndDialog(box, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

}  // namespace platform::dialog

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  using namespace platform::dialog;
  Request request;
  request.text = text != nullptr ? text : "";
  request.style = style;
  request.owner = owner;
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.caption = caption != nullptr ? caption : "Error";
  t.pointSize = 8;
  // The template has no size and no controls; Layout supplies both during WM_INITDIALOG.
  HWND box = CreateFromTemplate(nullptr, t, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&request));
  if (box == nullptr) return 0;
  return RunModal(box, owner);
}
