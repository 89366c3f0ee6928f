/*
 * Edits the shared settings record through the configuration dialog. Opening loads the record and
 * fills the controls by walking the settings table; OK walks the same table to read them back,
 * then saves. The two flags that enable other controls are flipped in the record at each click,
 * and the controls are redrawn from it. Cancel closes without saving and does not undo those flips
 * in memory.
 */
#include "shell/config_dialog.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "resources/module_state.h"
#include "settings/saver_settings.h"
#include "settings/setting_table.h"
#include "settings/shell_strings.h"
#include "shell/about_dialog.h"
#include "shell/password_dialogs.h"

namespace {

// A reference, not a copy: every edit here is at once visible to other users of saverSettings.
SaverSettings& settings = saverSettings;

// The rows of the settings table that have a control here.
bool HasControl(const Setting& setting) {
  return setting.control != 0;
}

void Enable(HWND dialog, std::initializer_list<int> ids, WORD flag) {
  for (int id : ids) EnableWindow(GetDlgItem(dialog, id), flag != 0 ? TRUE : FALSE);
}

// Draws from the record, so change the flag first. It must be 0 or 1, because CheckDlgButton takes
// 2 as the indeterminate state.
void ShowPasswordProtected(HWND dialog) {
  CheckDlgButton(dialog, kPasswordProtectedCheck, settings.pwProtected);
  Enable(dialog, {kSetPasswordButton}, settings.pwProtected);
}

// Disabling a control keeps its content, and Ok still reads the table's disabled controls, so
// their values survive while comics are off.
void ShowDisplayComics(HWND dialog) {
  CheckDlgButton(dialog, kDisplayComicsCheck, settings.displayComics);
  Enable(dialog, {kRandomStripsCheck, kStripDelayEdit, kStripDelayLabel}, settings.displayComics);
}

void Open(HWND dialog) {
  loadShellStrings();
  // A failed read is reported only at the end, when the controls already show the defaults that
  // the message mentions.
  const bool read = settings.init();
  // The two flags that the dialog toggles itself show as checked or not: a hand-edited value
  // such as 2 would otherwise flip between 2 and 3 and never uncheck.
  settings.pwProtected = settings.pwProtected != 0 ? 1 : 0;
  settings.displayComics = settings.displayComics != 0 ? 1 : 0;
  SetWindowText(dialog, saverName);
  for (const Setting& s : SettingTable()) {
    if (!HasControl(s)) continue;
    if (s.kind == Setting::Kind::kFlag) {
      CheckDlgButton(dialog, s.control, settings.*s.field != 0 ? BST_CHECKED : BST_UNCHECKED);
    } else {
      SetDlgItemInt(dialog, s.control, settings.*s.field, FALSE);
      // This limits the characters typed, not the value: a width of 3 still admits 999, which is
      // why Ok clamps. A width of 0 leaves the control's own limit.
      if (s.width != 0) SendDlgItemMessage(dialog, s.control, EM_LIMITTEXT, s.width, 0);
    }
  }
  // These follow the loop because they also enable or disable the dependent controls, which the
  // loop does not do.
  ShowPasswordProtected(dialog);
  ShowDisplayComics(dialog);
  if (!read) {
    // OK will not write over the file either: it may still hold what it had.
    const std::string text = std::string("The settings could not be read; the defaults are shown.\n\n") +
                             platform::LastProfileError();
    MessageBox(dialog, text.c_str(), saverName, MB_ICONSTOP | MB_OK);
  }
}

// The record takes the new values before the save is tried, so after a failed save it already
// differs from the file.
void Ok(HWND dialog) {
  for (const Setting& s : SettingTable()) {
    if (!HasControl(s)) continue;
    if (s.kind == Setting::Kind::kFlag) {
      settings.*s.field = IsDlgButtonChecked(dialog, s.control) != 0 ? 1 : 0;
    } else {
      // Kept to the setting's range, as the options are.
      const UINT typed = GetDlgItemInt(dialog, s.control, nullptr, FALSE);
      // Text that is not a number reads as 0 and so becomes the least value. With a range of 1 to
      // 50, an empty field gives 1 and 70 gives 50. Clamping precedes the cast, since 65537 cut to
      // a WORD would turn into 1.
      settings.*s.field = static_cast<WORD>(std::clamp<UINT>(typed, s.least, s.most));
    }
  }
  if (!settings.save()) {
    // The dialog stays open: the user may free the folder and press OK again, or cancel.
    std::string text = "The settings could not be saved.";
    if (*platform::LastProfileError() != 0) text = text + "\n\n" + platform::LastProfileError();
    MessageBox(dialog, text.c_str(), saverName, MB_ICONSTOP | MB_OK);
    return;
  }
  EndDialog(dialog, 1);
}

void SetPassword(HWND dialog) {
  DLGPROC proc = MakeProcInstance(DLGCHANGEPASSWORD, moduleInstance);
  if (proc == nullptr) return;
  DialogBox(moduleInstance, MAKEINTRESOURCE(kChangePasswordDialog), dialog, proc);
  FreeProcInstance(proc);
  // Moves the focus from the password button to OK. Unlike SetFocus, this message also moves the
  // default-button mark, so Enter then presses OK.
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)), TRUE);
}

void Command(HWND dialog, WPARAM id) {
  switch (id) {
    case IDOK:
      Ok(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, 0);
      break;
    case kPasswordProtectedCheck:
      settings.pwProtected ^= 1;
      ShowPasswordProtected(dialog);
      break;
    case kSetPasswordButton:
      SetPassword(dialog);
      break;
    case kHintCommand:
      MessageBox(dialog, kConfigureHint, saverName, MB_OK);
      break;
    case kAboutButton:
      DialogBox(moduleInstance, MAKEINTRESOURCE(kAboutDialog), dialog, AboutDialogProc);
      break;
    case kDisplayComicsCheck:
      settings.displayComics ^= 1;
      ShowDisplayComics(dialog);
      break;
    default:
      break;
  }
}

}  // namespace

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  // The message number is registered at run time, so it cannot be a case label. It is 0 when
  // registration failed, and the first test keeps WM_NULL from passing for a help request.
  if (helpMessage != 0 && message == helpMessage) {
    PostMessage(dialog, WM_COMMAND, kHintCommand, 0);
    return FALSE;
  }
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog);
      return TRUE;
    case WM_COMMAND:
      Command(dialog, wParam);
      return TRUE;
    default:
      return FALSE;
  }
}
