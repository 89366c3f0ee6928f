/*
 * Builds a dialog template in memory and supplies the procedure that runs it. The template's ids
 * tie the two together: the procedure fills the controls by id when the dialog opens and reads
 * them back by id on OK. What it learns goes into the shared results, which each new dialog
 * clears, so a test must look at them before it opens the next one.
 */
#include "tests/support/dialog_gallery.h"

namespace gallery {

namespace {

// Adds the child and visible styles that all controls share, so the callers pass only what
// differs. Ids and coordinates are narrowed to 16 bits.
platform::DialogControl Control(const char* cls, const char* text, int id, DWORD style, int x, int y, int cx,
                                int cy) {
  platform::DialogControl c;
  c.className = cls;
  c.text = text;
  c.id = static_cast<WORD>(id);
  c.style = WS_CHILD | WS_VISIBLE | style;
  c.x = static_cast<std::int16_t>(x);
  c.y = static_cast<std::int16_t>(y);
  c.cx = static_cast<std::int16_t>(cx);
  c.cy = static_cast<std::int16_t>(cy);
  return c;
}

}  // namespace

platform::DialogTemplate Template() {
  platform::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | DS_SETFONT;
  t.x = 10;
  t.y = 10;
  t.cx = 220;
  t.cy = 150;
  t.caption = "Control Gallery";
  t.pointSize = 8;
  t.faceName = "Arial";
  // Without ES_AUTOHSCROLL an edit takes no more text than fits its width, so the scrolling style
  // is added per control and left off the delay field.
  const DWORD edit = WS_BORDER | WS_TABSTOP;
  // The order here is also the Tab order, and a label must come directly before its edit, since
  // the label's mnemonic moves the focus to the next control that can take it. WS_GROUP marks
  // where the arrow keys' range begins.
  t.controls = {
      Control("BUTTON", "Population", IDC_STATIC, BS_GROUPBOX, 5, 2, 105, 70),
      Control("STATIC", "&Bubbles:", IDC_STATIC, SS_LEFT | WS_GROUP, 12, 14, 40, 10),
      Control("EDIT", "", kBubbles, edit | ES_AUTOHSCROLL, 55, 13, 45, 12),
      Control("STATIC", "Pass&word:", IDC_STATIC, SS_LEFT | WS_GROUP, 12, 30, 40, 10),
      Control("EDIT", "", kPassword, edit | ES_AUTOHSCROLL | ES_PASSWORD, 55, 29, 45, 12),
      Control("STATIC", "&Delay:", kDelayLabel, SS_LEFT | WS_GROUP, 12, 46, 40, 10),
      Control("EDIT", "", kDelay, edit, 55, 45, 45, 12),
      Control("BUTTON", "&Sound", kSound, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 118, 8, 90, 10),
      Control("BUTTON", "&Comics", kComics, BS_AUTOCHECKBOX | WS_TABSTOP, 118, 22, 90, 10),
      Control("BUTTON", "Disabled", kDisabled, BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 118, 36, 90, 10),
      Control("STATIC", "", kIcon, SS_ICON, 118, 50, 18, 20),
      Control("STATIC", "Right", IDC_STATIC, SS_RIGHT | WS_GROUP, 140, 56, 70, 10),
      Control("STATIC", "Centred text that wraps over two lines", IDC_STATIC, SS_CENTER, 5, 78, 105, 18),
      Control("STATIC", "Line one\nLine two", IDC_STATIC, SS_LEFT, 118, 78, 90, 18),
      Control("STATIC", "", IDC_STATIC, SS_BLACKRECT, 5, 100, 210, 1),
      Control("STATIC", "No wrap: this label is cut at its right edge", IDC_STATIC, SS_LEFTNOWORDWRAP, 5, 106,
              120, 8),
      Control("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 10, 128, 50, 14),
      Control("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 70, 128, 50, 14),
      Control("BUTTON", "&Nested...", kNested, BS_PUSHBUTTON | WS_TABSTOP, 130, 128, 50, 14),
  };
  return t;
}

BOOL CALLBACK GalleryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      results = Results{};
      SetDlgItemInt(dialog, kBubbles, 3, FALSE);
      SendDlgItemMessage(dialog, kDelay, EM_LIMITTEXT, 3, 0);
      CheckDlgButton(dialog, kSound, 1);
      SendDlgItemMessage(dialog, kIcon, STM_SETICON,
                         reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_QUESTION)), 0);
      // Filling the bubbles field above can itself send EN_CHANGE; clearing the count last leaves
      // only changes made after initialisation.
      results.changes = 0;
      return TRUE;
    case WM_COMMAND:
      // The notification code comes from the high word of lParam, while wParam is compared whole
      // as the control's id. An edit's id matches no case below, so its message is counted and
      // then reported as unhandled.
      if (HIWORD(static_cast<std::uintptr_t>(lParam)) == EN_CHANGE) ++results.changes;
      switch (wParam) {
        case IDOK: {
          char text[64];
          // With no success flag requested, an empty or non-numeric field reads as 0, which
          // differs from the -1 that stands until OK is pressed.
          results.bubbles = static_cast<int>(GetDlgItemInt(dialog, kBubbles, nullptr, FALSE));
          GetDlgItemText(dialog, kPassword, text, sizeof text);
          results.password = text;
          GetDlgItemText(dialog, kDelay, text, sizeof text);
          results.delay = text;
          results.sound = static_cast<int>(IsDlgButtonChecked(dialog, kSound));
          results.comics = static_cast<int>(IsDlgButtonChecked(dialog, kComics));
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 2);
          return TRUE;
        case kNested:
          // The message box runs its own modal loop, so the result is stored only once it closes;
          // the gallery stays open.
          results.nestedResult = MessageBox(dialog,
                                            "A message box over the gallery, with its text wrapped "
                                            "when it is long enough to need a second line.",
                                            "Gallery", MB_OK | MB_ICONEXCLAMATION);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      (void)lParam;
      return FALSE;
  }
}

}  // namespace gallery
