// USER services for dialogs: dialog boxes from templates, the standard controls (static, edit,
// button), message boxes, system icons, the system menu, the message-filter hook and help.
// Names, layouts and values are the Windows 3.1 ones.
//
// WM_COMMAND from a control carries the control id in wParam and the notification code in
// HIWORD(lParam), as in Windows 3.1; LOWORD(lParam) holds only the low 16 bits of the control's
// handle, so use GetDlgItem to find the control.
#pragma once

#include "platform/user.h"
#include "platform/wintypes.h"

namespace platform {
struct DialogTemplate;  // platform/kernel/dialog_template.h
}

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_CENTER = 0x800;

// Dialog command ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDC_STATIC = -1;

// Dialog messages and the window bytes of a dialog.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;
constexpr int DLGWINDOWEXTRA = 30;
constexpr int DWL_MSGRESULT = 0;
constexpr int DWL_USER = 8;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Button styles, messages and notifications.
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_LEFTTEXT = 0x20;
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DISABLE = 4;

// Edit styles, messages and notifications.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;  // lParam: MAKELPARAM(start, end); end 0xFFFF: the end
constexpr UINT EM_REPLACESEL = WM_USER + 18;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;  // wParam 0: the largest limit
constexpr UINT EM_SETPASSWORDCHAR = WM_USER + 28;
constexpr UINT EM_GETPASSWORDCHAR = WM_USER + 29;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// Static styles and messages.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr UINT STM_SETICON = WM_USER + 0;  // wParam: the icon; returns the previous one
constexpr UINT STM_GETICON = WM_USER + 1;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Message boxes.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

// System icons (LoadIcon with a null instance).
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// Menus: the system menu only.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr WPARAM SC_HOTKEY = 0xF150;

// Hooks.
constexpr int WH_MSGFILTER = -1;
constexpr int MSGF_DIALOGBOX = 0;
constexpr int MSGF_MESSAGEBOX = 1;
constexpr int HC_ACTION = 0;

// WinHelp commands.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;

// Dialog boxes. A template is a RT_DIALOG resource of `instance`; positions in it are dialog
// units, relative to the owner's client area. DialogBox returns the value given to EndDialog,
// -1 when the dialog cannot be made. The Indirect forms take a template already decoded.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
int DialogBoxIndirectParam(HINSTANCE instance, const platform::DialogTemplate* dialogTemplate, HWND owner,
                           DLGPROC proc, LPARAM param);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE instance, const platform::DialogTemplate* dialogTemplate, HWND owner,
                               DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
LONG GetDialogBaseUnits();  // MAKELONG(x, y) of the system font
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Controls of a dialog.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int capacity);
// Unsigned decimal text up to 65535; anything else reads as 0 with *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// Message boxes: text wrapped to fit, centred on the owner (or the screen); returns the id of
// the button pressed.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Drawing helpers of USER.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
void DrawFocusRect(HDC dc, const RECT* rect);
int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);  // the dialog font

// The system menu: bRevert TRUE puts it back to its standard form and returns NULL.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// The previous state (MF_GRAYED, MF_DISABLED bits), -1 when the menu has no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// The message-filter hook (WH_MSGFILTER): the modal loops of dialogs and message boxes call it
// with MSGF_DIALOGBOX before each message; a non-zero answer drops the message. SetWindowsHook
// returns the hook that was first before (pass it to DefHookProc), NULL when there was none.
HHOOK SetWindowsHook(int kind, HOOKPROC proc);
BOOL UnhookWindowsHook(int kind, HOOKPROC proc);
LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next);
BOOL CallMsgFilter(LPMSG msg, int code);

// This platform has no help system: WinHelp always fails.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

namespace platform {

// Makes LoadIcon(NULL, IDI_*) give the platform's own drawings; the dialog calls do it
// themselves, so only code that wants the icons before any dialog needs this.
void RegisterSystemIcons();

}  // namespace platform
