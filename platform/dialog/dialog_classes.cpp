// The classes of dialogs and their controls, registered the first time a dialog is made.
#include "platform/dialog/dialog_internal.h"

namespace platform::dialog {

namespace {

// A name already registered is left as it is, which makes repeated calls harmless.
void Register(LPCSTR name, WNDPROC proc, int extra, LPCSTR cursor, HBRUSH background) {
  WNDCLASS existing{};
  if (GetClassInfo(nullptr, name, &existing)) return;
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

}  // namespace

void EnsureDialogSystem() {
  // The static initializer runs once, while the registrations below are tried on every call and
  // skip existing classes.
  static bool once = [] {
    InstallCaptionPainter();
    RegisterSystemIcons();
    return true;
  }();
  (void)once;
  // Windows takes a system colour's index plus one as a background brush, so that index 0 differs
  // from no brush.
  auto face = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  Register(kDialogClass, DefDlgProc, DLGWINDOWEXTRA, IDC_ARROW, face);
  Register("BUTTON", ButtonProc, 0, IDC_ARROW, nullptr);
  Register("EDIT", EditProc, 0, IDC_IBEAM, nullptr);
  Register("STATIC", StaticProc, 0, IDC_ARROW, nullptr);
}

}  // namespace platform::dialog
