/*
 * Fills in the caption and version when the box opens, and closes it on the first command of any
 * kind.
 */
#include "shell/about_dialog.h"

#include "marbeck_version.h"
#include "settings/shell_strings.h"

BOOL CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowText(dialog, saverName);
      char version[48];
      wsprintf(version, "Version %s", kMarbeckVersion);
      SetDlgItemText(dialog, kVersionLabel, version);
      return TRUE;
    }
    case WM_COMMAND:
      EndDialog(dialog, 1);
      return TRUE;
    default:
      // FALSE leaves the message to the dialog manager's default handling.
      return FALSE;
  }
}
