// Links between the dialog module's files: the control classes, the dialog state they consult,
// and the modal loop that dialog boxes and message boxes share.
#pragma once

#include "platform/dialogs.h"
#include "platform/kernel/dialog_template.h"
#include "platform/text/font.h"

namespace platform::dialog {

constexpr const char* kDialogClass = "#32770";
// Clicks a button as the mouse would (a check box toggles); sent by the dialog's mnemonics.
constexpr UINT kButtonClick = 0x00F5;

// Registers the dialog and control classes, the caption painter and the system icons.
void EnsureDialogSystem();

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool IsDialog(HWND hwnd);
const text::Font& DialogFont(HWND dialog);
// The font of the dialog that holds the control (the 8-point font outside dialogs).
const text::Font& FontOf(HWND control);
// WM_COMMAND from a control to its parent, in the Windows 3.1 layout.
void Notify(HWND control, WORD code);
// A control of a dialog took the focus: the default push button look follows it.
void OnControlFocus(HWND control);
// Focus moved by the keyboard: an edit's whole text is selected, as Windows does.
void FocusByKeyboard(HWND control);

// A dialog from a template, not yet shown when its style lacks WS_VISIBLE.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                        LPARAM param);
// Runs the dialog modally (owner disabled meanwhile) and destroys it; EndDialog's value.
int RunModal(HWND dialog, HWND owner);

// The system menu's close command is greyed.
bool CloseGrayed(HWND hwnd);
void ForgetSystemMenu(HWND hwnd);
// The caption bar's system-menu box, drawn over the default frame.
void DrawSystemMenuBox(HWND hwnd);
void InstallCaptionPainter();

}  // namespace platform::dialog
