// The dialog's keyboard: Tab and the arrows over the controls, mnemonics, Enter and Escape,
// and the system keys that become system commands.
#include <vector>

#include "platform/dialog/dialog_internal.h"
#include "platform/kernel/charset.h"

namespace platform::dialog {

namespace {

// Lists the dialog's direct children in sibling order. Tab, arrow and mnemonic searches all work
// on positions in this list, so that order decides where the focus goes next.
std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    controls.push_back(c);
  return controls;
}

bool Usable(HWND control) {
  return IsWindowVisible(control) && IsWindowEnabled(control);
}

DWORD Style(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// With `msg` given, the control can judge the very key being handled; with null it is asked for
// its general nature. No window counts as no wishes at all.
LRESULT DlgCode(HWND hwnd, const MSG* msg) {
  return hwnd != nullptr ? SendMessage(hwnd, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0,
                                       reinterpret_cast<LPARAM>(msg))
                         : 0;
}

bool Down(int vk) {
  return (GetKeyState(vk) & 0x8000) != 0;
}

void SysCommand(HWND dialog, WPARAM command) {
  SendMessage(dialog, WM_SYSCOMMAND, command, 0);
}

// Enter: the focused push button, else the default button; with no such control, IDOK.
void PressDefault(HWND dialog, HWND focus) {
  if (focus != nullptr && (DlgCode(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    Notify(focus, BN_CLICKED);
    return;
  }
  // The id sits in the low word of the reply and DC_HASDEFID in the high word, so the reply has to
  // be cut down before GetDlgItem can use it.
  int id = LOWORD(static_cast<std::uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0)));
  HWND button = GetDlgItem(dialog, id);
  if (button == nullptr) {
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED));
  } else if (Usable(button)) {
    Notify(button, BN_CLICKED);
  }
}

void Cancel(HWND dialog) {
  HWND button = GetDlgItem(dialog, IDCANCEL);
  // A disabled Cancel button blocks Escape. A dialog without one still receives IDCANCEL, with 0
  // in place of the button's handle.
  if (button != nullptr && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, IDCANCEL,
              MAKELPARAM(LOWORD(reinterpret_cast<std::uintptr_t>(button)), BN_CLICKED));
}

// The control whose label has `letter` underlined, searching after the focus and wrapping.
bool Mnemonic(HWND dialog, HWND focus, unsigned char letter) {
  letter = kernel::UpperAnsi(letter);
  std::vector<HWND> controls = Controls(dialog);
  size_t n = controls.size(), start = 0;
  for (size_t i = 0; i < n; ++i) {
    if (controls[i] == focus) start = i + 1;
  }
  for (size_t k = 0; k < n; ++k) {
    // With five controls and the focus on index 3, start is 4 and the order is 4, 0, 1, 2, 3. The
    // focused control comes last, so pressing a letter again steps on to another control that
    // shares it.
    size_t i = (start + k) % n;
    HWND c = controls[i];
    LRESULT code = DlgCode(c, nullptr);
    // A control with DLGC_HASSETSEL, such as an edit box, holds typed text, and an ampersand in
    // that text is no mnemonic.
    if (!Usable(c) || (code & DLGC_HASSETSEL)) continue;
    if ((code & DLGC_STATIC) && (Style(c) & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
    char text[256];
    GetWindowText(c, text, sizeof text);
    if (text::Mnemonic(text) != letter) continue;
    if (code & DLGC_STATIC) {
      // A label names the control that follows it.
      for (size_t j = i + 1; j < n; ++j) {
        // The first later control that is not a static is the label's target, with no wrapping to
        // the top. The letter counts as used even when that target is hidden, disabled or absent,
        // so no beep follows.
        if (!(DlgCode(controls[j], nullptr) & DLGC_STATIC)) {
          if (Usable(controls[j])) FocusByKeyboard(controls[j]);
          return true;
        }
      }
      return true;
    }
    // A push button is clicked where it stands, without taking the focus; other controls are
    // focused first and then sent kButtonClick.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      Notify(c, BN_CLICKED);
    } else {
      FocusByKeyboard(c);
      SendMessage(c, kButtonClick, 0, 0);
    }
    return true;
  }
  return false;
}

}  // namespace

}  // namespace platform::dialog

using namespace platform::dialog;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = Controls(dialog);
  int n = static_cast<int>(controls.size());
  if (n == 0) return nullptr;
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (controls[i] == control) at = i;
  }
  int step = previous ? -1 : 1;
  // An unknown or null `control` starts just outside the list, so that the first step lands on an
  // end: with four controls, forward starts from 3 and tries 0, backward starts from 0 and tries
  // 3.
  int from = at >= 0 ? at : (previous ? 0 : n - 1);
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added n: from 0 one step
    // back among four gives -1, then 3. The last round, k == n, returns to the starting control
    // itself.
    HWND c = controls[((from + step * k) % n + n) % n];
    if ((Style(c) & WS_TABSTOP) && Usable(c)) return c;
  }
  return at >= 0 ? control : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = Controls(dialog);
  int n = static_cast<int>(controls.size()), at = -1;
  for (int i = 0; i < n; ++i) {
    if (controls[i] == control) at = i;
  }
  if (at < 0) return nullptr;
  // The group runs from the control that starts it to the one before the next start.
  int first = at;
  while (first > 0 && !(Style(controls[first]) & WS_GROUP)) --first;
  // The search for the end begins after `control`, because its own WS_GROUP marks the start of
  // this group and must not close it.
  int last = at + 1;
  while (last < n && !(Style(controls[last]) & WS_GROUP)) ++last;
  int size = last - first;
  for (int k = 1; k < size; ++k) {
    // Wraps within the group: with first 2, size 3 and `at` 2, one step back gives offset -1, then
    // 2, so index 4.
    int i = first + ((at - first + (previous ? -k : k)) % size + size) % size;
    if (Usable(controls[i])) return controls[i];
  }
  return control;
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (msg == nullptr || dialog == nullptr || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
    return FALSE;
  HWND focus = GetFocus();
  // A focus outside this dialog counts as none, so its keys cannot click or move from a foreign
  // control.
  if (focus != nullptr && focus != dialog && !IsChild(dialog, focus)) focus = nullptr;
  // Returns TRUE because the message has then been delivered; a loop that dispatched it again
  // would handle it twice.
  auto dispatch = [&] {
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  };
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      UINT vk = static_cast<UINT>(msg->wParam);
      bool alt = (msg->lParam & KF_ALTDOWN_BIT) != 0;
      LRESULT code = DlgCode(focus, msg);
      if (alt) {
        if (vk == VK_TAB || vk == VK_ESCAPE) {
          SysCommand(dialog, Down(VK_SHIFT) ? SC_PREVWINDOW : SC_NEXTWINDOW);
          return TRUE;
        }
        // Virtual key codes of letters and digits equal their uppercase ASCII codes, so the key
        // can serve as the letter. It is used up even when no label matches.
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
          Mnemonic(dialog, focus, static_cast<unsigned char>(vk));
          return TRUE;
        }
        return dispatch();
      }
      // Tested before DLGC_WANTALLKEYS, so a control that claims all keys does not keep
      // Ctrl+Escape from the system.
      if (vk == VK_ESCAPE && Down(VK_CONTROL)) {
        SysCommand(dialog, SC_TASKLIST);
        return TRUE;
      }
      if (code & DLGC_WANTALLKEYS) return dispatch();
      switch (vk) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) return dispatch();
          FocusByKeyboard(GetNextDlgTabItem(dialog, focus, Down(VK_SHIFT) ? TRUE : FALSE));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          // Edit boxes claim the arrows for their caret; elsewhere the arrows move within the
          // group.
          if ((code & DLGC_WANTARROWS) || focus == nullptr) return dispatch();
          FocusByKeyboard(GetNextDlgGroupItem(dialog, focus, (vk == VK_LEFT || vk == VK_UP) ? TRUE : FALSE));
          return TRUE;
        case VK_RETURN:
          PressDefault(dialog, focus);
          return TRUE;
        case VK_ESCAPE:
          Cancel(dialog);
          return TRUE;
        default:
          return dispatch();
      }
    }
    case WM_CHAR: {
      LRESULT code = DlgCode(focus, msg);
      auto ch = static_cast<unsigned char>(msg->wParam);
      // Blanks and control characters go on to the focused control. Other characters act as
      // mnemonics without Alt unless the control wants text.
      if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) || ch <= ' ') return dispatch();
      if (!Mnemonic(dialog, focus, ch)) MessageBeep(0);
      return TRUE;
    }
    case WM_SYSCHAR:
      return TRUE;  // Alt mnemonics were handled with their key
    default:
      return dispatch();
  }
}
