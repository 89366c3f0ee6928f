/*
 * Runs the dialogs that change the password, ask for it before the saver may close, and say that
 * it was wrong. The asking dialog ends with 1 on a match and with 0 on anything else, after a
 * single attempt. The count of wrong passwords and the end of the wait therefore live outside the
 * dialog: GetPasswordOk sets them, and the next dialog reads the end when it opens and takes no
 * input until then. Typed passwords are encoded before they are checked or stored, and their
 * buffers are wiped on leaving scope.
 */
#include "shell/password_dialogs.h"

#include <algorithm>
#include <string>

#include "resources/module_state.h"
#include "settings/shell_strings.h"
#include "shell/password_encoding.h"

// Filled when the change dialog opens; PasswordStored and ChangePasswordOk rely on that. The
// asking dialog reads into a buffer of its own.
char storedPassword[kStoredPasswordCapacity] = "";
WORD helpOpened = 0;
// While it is 1 the asking dialog lets its own deactivation through, since the box above it needs
// the activation.
WORD invalidBoxUp = 0;
WORD invalidBoxEnding = 0;

namespace {

constexpr unsigned kFreeWrongPasswords = 2;  // the third wrong one in a row makes the first wait
constexpr DWORD kFirstDelay = 2000;
// Also the bound by which WaitLeft tells a running wait from a past one, so no delay may be
// longer.
constexpr DWORD kLongestDelay = 30000;
constexpr UINT_PTR kWaitTimer = 1;
constexpr UINT kWaitTick = 250;  // the count of seconds goes down in the message

// The wrong passwords in a row, and when the dialog takes one again (the platform's clock).
unsigned wrongInARow = 0;
DWORD waitEnds = 0;
bool waiting = false;
// The dialog's own message, which the wait's replaces while it lasts.
char askText[256] = "";

// A typed password, wiped when it goes out of scope.
struct TypedPassword {
  char text[kPasswordLength + 1] = "";
  TypedPassword(HWND dialog, int id) { GetDlgItemText(dialog, id, text, sizeof text); }
  ~TypedPassword() { WipeSecret(text, sizeof text); }
  TypedPassword(const TypedPassword&) = delete;
  TypedPassword& operator=(const TypedPassword&) = delete;
};

// Reads through TypedPassword so that even this look leaves no plain copy in the buffer.
bool DialogItemEmpty(HWND dialog, int id) {
  return TypedPassword(dialog, id).text[0] == 0;
}

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable) {
  for (int id : ids) EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

void EnableNewPassword(HWND dialog, bool enable) {
  EnableItems(dialog, {kNewPasswordEdit, kNewPasswordLabel, kRetypeEdit, kRetypeLabel}, enable);
}

bool PasswordStored() {
  return storedPassword[0] != 0;
}

// Makes OK or Cancel the default push button; OK is enabled only while it is the default.
void OfferOk(HWND dialog, bool offer) {
  SendMessage(dialog, DM_SETDEFID, offer ? IDOK : IDCANCEL, 0);
  EnableWindow(GetDlgItem(dialog, IDOK), offer ? TRUE : FALSE);
}

void QuitHelp(HWND dialog) {
  if (helpOpened != 0) WinHelp(dialog, helpFile, HELP_QUIT, 0);
}

void ShowHelp(HWND dialog) {
  helpOpened = WinHelp(dialog, helpFile, HELP_CONTEXT, kHelpContext) ? 1 : 0;
  if (helpOpened == 0) MessageBox(dialog, helpMemoryText, saverName, MB_OK);
}

void ChangePasswordOk(HWND dialog) {
  TypedPassword old(dialog, kOldPasswordEdit);
  TypedPassword fresh(dialog, kNewPasswordEdit);
  TypedPassword retyped(dialog, kRetypeEdit);
  encodePassword(old.text);
  std::string reason;
  const PasswordCheck check =
      PasswordStored() ? CheckPassword(storedPassword, old.text, &reason) : PasswordCheck::kMatch;
  if (check == PasswordCheck::kUnchecked) {
    MessageBox(dialog, ("The password could not be checked.\n\n" + reason).c_str(), changePasswordCaption,
               MB_ICONSTOP | MB_OK);
    return;
  }
  if (check == PasswordCheck::kMismatch) {
    MessageBox(dialog, wrongOldPasswordText, changePasswordCaption, MB_ICONSTOP | MB_OK);
    for (int id : {kNewPasswordEdit, kRetypeEdit, kOldPasswordEdit}) SetDlgItemText(dialog, id, "");
    SetFocus(GetDlgItem(dialog, kOldPasswordEdit));
    return;
  }
  if (lstrcmpi(fresh.text, retyped.text) != 0) {
    MessageBox(dialog, passwordMismatchText, changePasswordCaption, MB_ICONSTOP | MB_OK);
    for (int id : {kNewPasswordEdit, kRetypeEdit}) SetDlgItemText(dialog, id, "");
    SetFocus(GetDlgItem(dialog, kNewPasswordEdit));
    return;
  }
  // Only after the comparison: encoding changes fresh in place, while retyped stays as typed.
  encodePassword(fresh.text);
  if (!StorePassword(fresh.text, &reason)) {
    // The dialog stays, so that nothing looks saved that is not.
    const std::string text = "The password could not be saved.\n\n" + reason;
    MessageBox(dialog, text.c_str(), changePasswordCaption, MB_ICONSTOP | MB_OK);
    return;
  }
  // EndDialog only marks the dialog as ended; the window lives until the procedure returns, so
  // QuitHelp can still use it.
  EndDialog(dialog, 1);
  QuitHelp(dialog);
}

void InitChangePassword(HWND dialog) {
  for (int id : {kOldPasswordEdit, kNewPasswordEdit, kRetypeEdit}) {
    SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kPasswordLength, 0);
  }
  ReadStoredPassword(storedPassword);
  // With a password stored, the new fields stay off until the old one has text; without one, the
  // old field is off and Cancel is the default until a new password is typed.
  if (PasswordStored()) {
    EnableNewPassword(dialog, false);
    SetFocus(GetDlgItem(dialog, kOldPasswordEdit));
  } else {
    EnableItems(dialog, {kOldPasswordEdit, kOldPasswordLabel}, false);
    OfferOk(dialog, false);
    SetFocus(GetDlgItem(dialog, kNewPasswordEdit));
  }
}

bool Deactivating(UINT message, WPARAM wParam) {
  return (message == WM_ACTIVATE || message == WM_ACTIVATEAPP || message == WM_NCACTIVATE) &&
         LOWORD(wParam) == 0;
}

WPARAM SystemCommand(WPARAM wParam) {
  return wParam & 0xFFF0;  // the low four bits are the system's own
}

void GetPasswordOk(HWND dialog) {
  TypedPassword typed(dialog, kPasswordEdit);
  char stored[kStoredPasswordCapacity];
  std::string reason;
  // Stays so when the stored password cannot be read, which then neither unlocks nor counts as a
  // wrong password.
  PasswordCheck check = PasswordCheck::kUnchecked;
  if (ReadStoredPassword(stored)) {
    encodePassword(typed.text);
    check = CheckPassword(stored, typed.text, &reason);
  } else {
    reason = std::string("The stored password could not be read: ") + platform::LastProfileError();
  }
  if (check == PasswordCheck::kMatch) {
    EndDialog(dialog, 1);
    return;
  }
  if (check == PasswordCheck::kMismatch) {
    ++wrongInARow;
    // The first and second wrong password add 0, the third 2000 ms. This dialog closes without
    // waiting; the next one serves what is left of the time.
    waitEnds = timeGetTime() + WrongPasswordDelay(wrongInARow);
  }
  // Set before either box opens, or the dialog would swallow the deactivation that the box brings.
  invalidBoxUp = 1;
  if (check == PasswordCheck::kUnchecked) {
    // Not a wrong password: saying so would send the user looking for another one.
    const std::string text = "The password could not be checked.\n\n" + reason;
    MessageBox(dialog, text.c_str(), saverName, MB_ICONSTOP | MB_OK);
    invalidBoxUp = 0;
    // TRUE puts the default system menu back, undoing the disabled Close of InitGetPassword.
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, 0);
    return;
  }
  DLGPROC box = MakeProcInstance(DLGINVALIDPASSWORD, moduleInstance);
  DialogBox(moduleInstance, MAKEINTRESOURCE(kInvalidPasswordDialog), dialog, box);
  FreeProcInstance(box);
  invalidBoxUp = 0;
  GetSystemMenu(dialog, TRUE);
  EndDialog(dialog, 0);
}

// With waitEnds at 10000, a clock of 9000 leaves 1000; at 10001 the difference is 4294967295,
// above 30000, and gives 0. The subtraction also holds when the clock wraps: an end of 500 seen at
// 4294967000 leaves 796 ms.
DWORD WaitLeft() {
  const DWORD left = waitEnds - timeGetTime();
  // Unsigned difference: a wait that is over is "negative", above any delay.
  return left <= kLongestDelay ? left : 0;
}

// While the wait lasts the dialog takes no input, not even Cancel, and says for how long; then
// it asks again.
void ShowWait(HWND dialog) {
  const DWORD left = WaitLeft();
  if (left == 0) {
    waiting = false;
    KillTimer(dialog, kWaitTimer);
    SetDlgItemText(dialog, kPasswordMessage, askText);
    EnableItems(dialog, {kPasswordEdit, IDOK, IDCANCEL}, true);
    SetFocus(GetDlgItem(dialog, kPasswordEdit));
    return;
  }
  char format[256] = "";
  LoadString(moduleInstance, kWrongPasswordsWaitText, format, sizeof format);
  std::string text = format;
  // Rounded up, so 2000 ms show as 2 and the last millisecond as 1, not 0. A text without %u is
  // shown unchanged.
  if (const std::size_t at = text.find("%u"); at != std::string::npos)
    text.replace(at, 2, std::to_string((left + 999) / 1000));
  SetDlgItemText(dialog, kPasswordMessage, text.c_str());
}

void StartWait(HWND dialog) {
  waiting = true;
  GetDlgItemText(dialog, kPasswordMessage, askText, sizeof askText);
  EnableItems(dialog, {kPasswordEdit, IDOK, IDCANCEL}, false);
  SetFocus(dialog);  // with every control disabled, keys go nowhere
  // Set before ShowWait, which kills the timer if the wait has run out meanwhile.
  SetTimer(dialog, kWaitTimer, kWaitTick, nullptr);
  ShowWait(dialog);
}

void InitGetPassword(HWND dialog) {
  SendDlgItemMessage(dialog, kDialogIcon, STM_SETICON,
                     reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_QUESTION)), 0);
  SetWindowText(dialog, saverName);
  RECT r;
  GetWindowRect(dialog, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  MoveWindow(dialog, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2,
             GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2, width, height, FALSE);
  SendDlgItemMessage(dialog, kPasswordEdit, EM_LIMITTEXT, kPasswordLength, 0);
  ShowWindow(dialog, SW_SHOWNORMAL);
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
  waiting = false;
  // A wait that an earlier dialog began goes on here with what is left of it.
  if (WaitLeft() > 0) StartWait(dialog);
}

}  // namespace

// Gives 0 for one or two, then 2000, 4000, 8000 and 16000 ms for the third to the sixth; the
// seventh would be 32000 and is cut to 30000. The early return keeps the unsigned subtraction from
// going below zero, and the limit of 4 keeps the shift in range however long the row.
DWORD WrongPasswordDelay(unsigned wrongInARow) {
  if (wrongInARow <= kFreeWrongPasswords) return 0;
  const unsigned doublings = std::min(wrongInARow - kFreeWrongPasswords - 1, 4u);  // 32 s is over the cap
  return std::min(kLongestDelay, kFirstDelay << doublings);
}

// Both go together: with the count alone cleared, a running wait would still hold the next dialog.
void ForgetWrongPasswords() {
  wrongInARow = 0;
  waitEnds = 0;
}

BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  // Tested against 0 first, because message number 0 (WM_NULL) would otherwise match while
  // helpMessage is 0.
  if (helpMessage != 0 && message == helpMessage) {
    ShowHelp(dialog);
    return TRUE;
  }
  if (message == WM_INITDIALOG) {
    InitChangePassword(dialog);
    return FALSE;  // the focus is placed
  }
  if (message != WM_COMMAND) return FALSE;
  switch (wParam) {
    case kOldPasswordEdit:
      EnableNewPassword(dialog, !DialogItemEmpty(dialog, kOldPasswordEdit));
      break;
    case kNewPasswordEdit:
      if (PasswordStored()) {
        EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
      } else {
        OfferOk(dialog, !DialogItemEmpty(dialog, kNewPasswordEdit));
      }
      break;
    case IDOK:
      ChangePasswordOk(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, 0);
      QuitHelp(dialog);
      break;
    case kHelpButton:
      ShowHelp(dialog);
      break;
    default:
      return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (Deactivating(message, wParam)) return invalidBoxUp == 0 ? TRUE : FALSE;
  switch (message) {
    case WM_INITDIALOG:
      InitGetPassword(dialog);
      return !waiting;  // the focus is placed while the dialog waits
    case WM_TIMER:
      // A tick already queued when the timer was killed can still arrive; the test of waiting
      // filters it out.
      if (wParam == kWaitTimer && waiting) ShowWait(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK && waiting) return TRUE;  // Return while the dialog waits
      if (wParam == IDOK) {
        GetPasswordOk(dialog);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        GetSystemMenu(dialog, TRUE);
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      switch (SystemCommand(wParam)) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
          return invalidBoxUp == 0 ? TRUE : FALSE;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      invalidBoxEnding = 0;
      SendDlgItemMessage(dialog, kDialogIcon, STM_SETICON,
                         reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_HAND)), 0);
      ShowWindow(dialog, SW_SHOWNORMAL);
      SetWindowText(dialog, saverName);
      return TRUE;
    case WM_COMMAND:
      // Set before EndDialog, so that WM_NCACTIVATE no longer holds back the deactivation that
      // follows.
      invalidBoxEnding = 1;
      EndDialog(dialog, 1);
      return TRUE;
    case WM_NCACTIVATE:
      return wParam == 0 && invalidBoxEnding == 0 ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      switch (SystemCommand(wParam)) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_TASKLIST:
        case SC_HOTKEY:
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
