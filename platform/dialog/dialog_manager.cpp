// Dialog windows: creation from templates, the default dialog procedure, modal loops and
// the default push button.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "platform/dialog/dialog_internal.h"
#include "platform/kernel.h"

namespace platform::dialog {

namespace {

// Lives on RunModal's stack and is filled by EndDialog through DialogState::modal, so the result
// outlasts a dialog that is destroyed while its loop runs.
struct ModalExit {
  bool ended = false;
  int result = 0;
};

// Rounds halves away from zero, alike for both signs: 7 * 6 / 4 gives 11 and -7 * 6 / 4 gives -11.
// The product is 64 bits wide so that it cannot overflow.
int MulDivRound(int value, int numerator, int denominator) {
  long long p = static_cast<long long>(value) * numerator;
  return static_cast<int>(p >= 0 ? (p + denominator / 2) / denominator
                                 : -((-p + denominator / 2) / denominator));
}

// Pixels per dialog unit: the font's base units at 96 dots per inch (an average character is 4
// units wide and 8 tall), scaled by the resolution the dialog was made for. Scaling the
// classic base units, rather than taking the larger font's own, keeps the layout exactly as it
// is at 96 dots per inch, only larger.
struct DialogUnits {
  int averageWidth = 0;
  int height = 0;
  int dotsPerInch = text::kBaseDotsPerInch;

  static DialogUnits For(int pointSize, int dotsPerInch) {
    const text::Metrics m = text::FontMetrics(text::GetFont(pointSize, false, text::kBaseDotsPerInch));
    return {m.averageWidth, m.height, dotsPerInch};
  }
  // With an average width of 6, 50 units are 50 * 576 / 384 = 75 pixels at 96 dots per inch and
  // 112.5, rounded to 113, at 144.
  int X(int du) const { return MulDivRound(du, averageWidth * dotsPerInch, 4 * text::kBaseDotsPerInch); }
  int Y(int du) const { return MulDivRound(du, height * dotsPerInch, 8 * text::kBaseDotsPerInch); }
};

struct DialogState {
  DLGPROC proc = nullptr;
  const text::Font* font = nullptr;
  DialogUnits units;
  // The template's first default push button replaces this; DM_SETDEFID changes it later.
  int defId = IDOK;
  // Noted when the dialog is deactivated, so that the same control gets the focus back on
  // activation. It may have gone since, which is why RestoreFocus checks it.
  HWND lastFocus = nullptr;
  ModalExit* modal = nullptr;
  bool ended = false;  // also before the modal loop runs, from WM_INITDIALOG
  int result = 0;
};

// Each state is a separate allocation, so a DialogState* survives changes to the map until its own
// window gets WM_NCDESTROY.
std::map<HWND, std::unique_ptr<DialogState>>& States() {
  static std::map<HWND, std::unique_ptr<DialogState>> states;
  return states;
}

DialogState* State(HWND hwnd) {
  auto it = States().find(hwnd);
  return it == States().end() ? nullptr : it->second.get();
}

bool IsPushButton(HWND hwnd) {
  return (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Gives the default look to `wanted` and takes it from every other push button.
void ShowDefault(HWND dialog, HWND wanted) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    LRESULT code = SendMessage(child, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
    // A message goes out only where the look is wrong, which spares repaints; a null `wanted`
    // takes the default look from all of them.
    if (isDefault != (child == wanted)) {
      SendMessage(child, BM_SETSTYLE, child == wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
  }
}

// A focused push button takes the default look; otherwise the button with the default id gets it,
// and if that is missing or no push button, none does.
void RefreshDefault(HWND dialog, HWND focus) {
  DialogState* s = State(dialog);
  if (s == nullptr) return;
  HWND wanted = (focus != nullptr && IsChild(dialog, focus) && IsPushButton(focus)) ? focus : nullptr;
  if (wanted == nullptr) {
    HWND byId = GetDlgItem(dialog, s->defId);
    if (byId != nullptr && IsPushButton(byId)) wanted = byId;
  }
  ShowDefault(dialog, wanted);
}

void RestoreFocus(HWND dialog, DialogState* s) {
  // The remembered control must still be a visible, enabled child; otherwise the first tab stop is
  // used, and with none the focus stays where it is.
  HWND target = s->lastFocus;
  if (target == nullptr || !IsChild(dialog, target) || !IsWindowEnabled(target) || !IsWindowVisible(target)) {
    target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  }
  if (target != nullptr) SetFocus(target);
}

// Handling that the dialog procedure left to the system.
LRESULT DefaultHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* s = State(hwnd);
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      // Takes ownership of the state that CreateFromTemplate released. Messages before this one
      // find no state, so the dialog procedure does not see them.
      States()[hwnd].reset(static_cast<DialogState*>(cs->lpCreateParams));
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      // This deletes the state, so `s` is dangling from here on.
      States().erase(hwnd);
      ForgetSystemMenu(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      // Closing is turned into the Cancel command, which the dialog procedure decides on. A
      // disabled Cancel button blocks it, but a dialog without one still gets the command.
      if (cancel == nullptr || IsWindowEnabled(cancel)) {
        PostMessage(hwnd, WM_COMMAND, IDCANCEL,
                    MAKELPARAM(LOWORD(reinterpret_cast<std::uintptr_t>(cancel)), BN_CLICKED));
      }
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits of a system command are used by Windows itself and must be masked off
      // before comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE && CloseGrayed(hwnd)) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ACTIVATE:
      if (s == nullptr) return 0;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (IsChild(hwnd, focus)) s->lastFocus = focus;
      } else {
        RestoreFocus(hwnd, s);
      }
      return 0;
    // The dialog window does not keep the focus for itself but passes it on to a control.
    case WM_SETFOCUS:
      if (s != nullptr) RestoreFocus(hwnd, s);
      return 0;
    case WM_NCPAINT:
      DefWindowProc(hwnd, message, wParam, lParam);
      DrawSystemMenuBox(hwnd);
      return 0;
    case DM_GETDEFID:
      return s != nullptr ? MAKELONG(static_cast<WORD>(s->defId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (s != nullptr) {
        s->defId = static_cast<int>(wParam);
        RefreshDefault(hwnd, GetFocus());
      }
      return TRUE;
    case WM_NEXTDLGCTL: {
      // With a non-zero low word in lParam, wParam is the handle to focus; otherwise it is a
      // direction, non-zero meaning the previous tab stop.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (target != nullptr && IsChild(hwnd, target)) FocusByKeyboard(target);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

std::optional<DialogTemplate> LoadTemplate(HINSTANCE instance, LPCSTR name) {
  HRSRC found = FindResource(instance, name, RT_DIALOG);
  if (found == nullptr) return std::nullopt;
  HGLOBAL loaded = LoadResource(instance, found);
  const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
  std::optional<DialogTemplate> dialog;
  // Decoding reads the locked bytes and so has to come before the resource is freed; a resource
  // that cannot be locked gives no template.
  if (bytes != nullptr) dialog = DecodeDialogTemplate({bytes, SizeofResource(instance, found)});
  FreeResource(loaded);
  return dialog;
}

}  // namespace

bool IsDialog(HWND hwnd) {
  return State(hwnd) != nullptr;
}

const text::Font& DialogFont(HWND dialog) {
  DialogState* s = State(dialog);
  return s != nullptr && s->font != nullptr ? *s->font : text::GetFont();
}

const text::Font& FontOf(HWND control) {
  return DialogFont(GetParent(control));
}

// The id goes in wParam; lParam carries the low 16 bits of the handle and, above them, the code.
// The message is sent, not posted, so the parent has dealt with it, and may have destroyed the
// control, on return.
void Notify(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
              MAKELPARAM(LOWORD(reinterpret_cast<std::uintptr_t>(control)), code));
}

void OnControlFocus(HWND control) {
  HWND dialog = GetParent(control);
  if (IsDialog(dialog)) RefreshDefault(dialog, control);
}

void FocusByKeyboard(HWND control) {
  if (control == nullptr) return;
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  SetFocus(control);
}

// Prepares the state, sizes and makes the hidden window, adds the controls, sends WM_INITDIALOG
// and only then shows the dialog and sets the focus. Null means that a window could not be made or
// that the dialog was destroyed on the way.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  EnsureDialogSystem();
  auto state = std::make_unique<DialogState>();
  state->proc = proc;
  const int pointSize = t.pointSize != 0 ? t.pointSize : 8;
  state->font = &text::GetFont(pointSize, false);
  state->units = DialogUnits::For(pointSize, text::DotsPerInch());
  const DialogUnits& units = state->units;
  auto px = [&](int du) { return units.X(du); };
  auto py = [&](int du) { return units.Y(du); };
  for (const DialogControl& c : t.controls) {
    if (c.className == "BUTTON" && (c.style & 0x0F) == BS_DEFPUSHBUTTON) {
      state->defId = c.id;
      break;
    }
  }

  // The window stays hidden until its controls exist and WM_INITDIALOG has run.
  DWORD style = t.style & ~(WS_VISIBLE | WS_CHILD);
  DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  RECT r{};
  // Position and size are rounded separately, so a dialog's size does not depend on where it
  // stands.
  SetRect(&r, px(t.x), py(t.y), px(t.x) + px(t.cx), py(t.y) + py(t.cy));
  // Template positions count from the owner's client area unless DS_ABSALIGN makes them screen
  // positions.
  if (owner != nullptr && !(t.style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&r, origin.x, origin.y);
  }
  // The template measures the client area; the frame and caption are added around it.
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  int width = r.right - r.left, height = r.bottom - r.top;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  int x = r.left, y = r.top;
  if (t.style & DS_CENTER) {
    x = (screenW - width) / 2;
    y = (screenH - height) / 2;
  }
  // Kept on the screen, as far as it fits.
  x = std::max(0, std::min(x, screenW - width));
  // For a dialog larger than the screen the inner limit is negative and 0 wins: 500 high on a
  // screen of 480 gives min(y, -20), then 0, so the caption stays reachable.
  y = std::max(0, std::min(y, screenH - height));

  // The state passes to the window through the creation parameter and is taken over in
  // WM_NCCREATE. `units` still refers into it, and the controls below are measured with it.
  HWND hwnd = CreateWindowEx(exStyle, kDialogClass, t.caption.c_str(), style, x, y, width, height, owner,
                             nullptr, instance, state.release());
  if (hwnd == nullptr) return nullptr;
  for (const DialogControl& c : t.controls) {
    std::string text = c.text;
    // The cast to WORD keeps a negative id such as -1 at 0xFFFF instead of spreading its sign over
    // the whole handle.
    HWND control = CreateWindowEx(
        0, c.className.c_str(), text.c_str(), c.style | WS_CHILD, px(c.x), py(c.y), px(c.cx), py(c.cy), hwnd,
        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(c.id))), instance, nullptr);
    if (control == nullptr) {
      // One failed control gives up the whole dialog; destroying the window also frees its state.
      DestroyWindow(hwnd);
      return nullptr;
    }
  }
  HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  LRESULT focus = SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The dialog procedure may destroy the window during initialisation, and again while it is
  // shown, so both steps are followed by a check.
  if (!IsWindow(hwnd)) return nullptr;
  if (t.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNORMAL);
  if (!IsWindow(hwnd)) return nullptr;
  // Looked up again because initialisation may have enabled, disabled or hidden controls. A zero
  // answer to WM_INITDIALOG means the procedure placed the focus itself.
  first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  if (focus != 0 && first != nullptr) FocusByKeyboard(first);
  return hwnd;
}

int RunModal(HWND dialog, HWND owner) {
  ModalExit exit;
  // An EndDialog during WM_INITDIALOG came before this loop existed; its result is picked up here,
  // and the dialog then closes without being shown by this function.
  if (DialogState* s = State(dialog)) {
    s->modal = &exit;
    exit.ended = s->ended;
    exit.result = s->result;
  }
  // EnableWindow returns whether the window was disabled before, so an owner that already was
  // disabled is not enabled at the end.
  bool disabled = owner != nullptr && EnableWindow(owner, FALSE) == FALSE;
  if (!exit.ended && IsWindow(dialog) && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
  MSG msg;
  while (!exit.ended && IsWindow(dialog)) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // WM_QUIT is posted again for the outer loop, which would otherwise miss it; the dialog then
      // returns -1 unless it had ended.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (CallMsgFilter(&msg, MSGF_DIALOGBOX)) continue;
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // `exit` is about to leave the stack, and messages sent by DestroyWindow could still reach
  // EndDialog. The state is looked up afresh because the window may be gone.
  if (DialogState* s = State(dialog)) s->modal = nullptr;
  // The owner comes back first, so that it is the window activated when the dialog goes.
  if (disabled) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return exit.ended ? exit.result : -1;
}

}  // namespace platform::dialog

using namespace platform::dialog;

// The dialog procedure sees each message first, and what it does not handle goes to
// DefaultHandling.
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* s = State(hwnd);
  if (s != nullptr && s->proc != nullptr) {
    // Cleared beforehand, so a procedure that handles a message without setting a result returns 0
    // and not an earlier message's value.
    SetWindowLong(hwnd, DWL_MSGRESULT, 0);
    BOOL handled = s->proc(hwnd, message, wParam, lParam);
    // The procedure may have destroyed the dialog, and with it the state.
    if (!IsWindow(hwnd)) return 0;
    // Here the procedure's own return value is the answer, since it decides about the focus.
    if (message == WM_INITDIALOG) return handled;
    if (handled) return GetWindowLong(hwnd, DWL_MSGRESULT);
  }
  return DefaultHandling(hwnd, message, wParam, lParam);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const platform::DialogTemplate* dialogTemplate, HWND owner,
                               DLGPROC proc, LPARAM param) {
  return dialogTemplate != nullptr ? CreateFromTemplate(instance, *dialogTemplate, owner, proc, param)
                                   : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  auto t = LoadTemplate(instance, templateName);
  return t ? CreateFromTemplate(instance, *t, owner, proc, param) : nullptr;
}

int DialogBoxIndirectParam(HINSTANCE instance, const platform::DialogTemplate* dialogTemplate, HWND owner,
                           DLGPROC proc, LPARAM param) {
  HWND dialog = CreateDialogIndirectParam(instance, dialogTemplate, owner, proc, param);
  return dialog != nullptr ? RunModal(dialog, owner) : -1;
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  HWND dialog = CreateDialogParam(instance, templateName, owner, proc, param);
  return dialog != nullptr ? RunModal(dialog, owner) : -1;
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

BOOL EndDialog(HWND dialog, int result) {
  DialogState* s = State(dialog);
  if (s == nullptr) return FALSE;
  // Only marks the dialog as ended: RunModal notices after the current message and destroys the
  // window, so the caller can still use it.
  s->ended = true;
  s->result = result;
  if (s->modal != nullptr) {
    s->modal->ended = true;
    s->modal->result = result;
  }
  return TRUE;
}

LONG GetDialogBaseUnits() {
  const auto units = platform::dialog::DialogUnits::For(8, platform::text::DotsPerInch());
  // Four horizontal and eight vertical units are one average character: its width goes in the low
  // word and its height in the high word.
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.X(4)), static_cast<WORD>(units.Y(8))));
}
