/*
 * Runs the module from its entry to its exit code. SaverMain installs a hook for F1, lets the
 * command line choose the saver window with its message loop or the modal configuration dialog,
 * and removes the hook afterwards. The hook posts a registered message to the dialog, which
 * compares it with the shared helpMessage and shows its hint. The shared saverWindow is set for a
 * saver run and null for a configuration run.
 */
#include "shell/entry.h"

#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "settings/shell_strings.h"
#include "shell/config_dialog.h"
#include "shell/password_dialogs.h"

// Read at each call of runConfigurationDialog, so a replacement counts from the next dialog on.
DLGPROC configureDialogProc = SCREENSAVERCONFIGUREDIALOG;

namespace {

constexpr UINT kSaverClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;  // 0x080B

// The hook chain that the help hook was put in front of.
HHOOK previousHook = nullptr;

// Compares the whole text: "/s" with a trailing space or a further word matches nothing, and
// RunModeOf then falls back to kConfigure.
bool IsOneOf(LPCSTR commandLine, const char* const (&switches)[3]) {
  for (const char* candidate : switches) {
    if (lstrcmpi(commandLine, candidate) == 0) return true;
  }
  return false;
}

int RunMessageLoop() {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

RunMode RunModeOf(LPCSTR commandLine) {
  static constexpr const char* kSaverSwitches[] = {"/s", "-s", "s"};
  static constexpr const char* kConfigureSwitches[] = {"/c", "-c", "c"};
  if (IsOneOf(commandLine, kSaverSwitches)) return RunMode::kSaver;
  if (IsOneOf(commandLine, kConfigureSwitches)) return RunMode::kConfigureOwned;
  return RunMode::kConfigure;
}

int SaverMain(HINSTANCE instance, HINSTANCE previous, LPCSTR commandLine, int /*show*/) {
  moduleInstance = instance;
  // Pen extensions do not exist here: nothing to register with.
  loadOwnSection();
  // The section name doubles as the message's name. On failure the result is 0, no hook is
  // installed, and the run goes on without F1 help.
  helpMessage = RegisterWindowMessage(ownSection);
  HOOKPROC hook = nullptr;
  if (helpMessage != 0) {
    hook = MakeProcInstance(HELPMESSAGEFILTERHOOKFUNCTION, instance);
    previousHook = SetWindowsHook(WH_MSGFILTER, hook);
  }

  int exitCode = 0;
  switch (RunModeOf(commandLine)) {
    case RunMode::kSaver:
      // Without a window the loop is skipped, as no window would be there to end it, and the exit
      // code stays 0.
      if (startSaverWindow(instance, previous)) exitCode = RunMessageLoop();
      break;
    case RunMode::kConfigureOwned:
      // The result becomes the exit code, so 1 here means that the dialog ran.
      exitCode = runConfigurationDialog(instance, TRUE);
      break;
    case RunMode::kConfigure:
      exitCode = runConfigurationDialog(instance, FALSE);
      break;
  }

  if (helpMessage != 0) {
    // Unhook before freeing, so that the chain never holds a freed procedure. Both calls need the
    // same pointer that was installed.
    UnhookWindowsHook(WH_MSGFILTER, hook);
    FreeProcInstance(hook);
    previousHook = nullptr;
  }
  return exitCode;
}

BOOL startSaverWindow(HINSTANCE instance, HINSTANCE previous) {
  if (previous != nullptr) return 0;
  ForgetWrongPasswords();
  WNDCLASS wc{};
  wc.style = kSaverClassStyle;
  wc.lpfnWndProc = SCREENSAVERPROC;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(kSaverIcon));
  wc.hCursor = nullptr;  // the procedures set the cursor themselves
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kSaverClassName;
  if (!RegisterClass(&wc)) return 0;
  // SCREENSAVERPROC already receives messages such as WM_CREATE inside this call, before
  // saverWindow is assigned; code handling them must use its own window argument.
  saverWindow = CreateWindowEx(WS_EX_TOPMOST, kSaverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                               instance, nullptr);
  return saverWindow != nullptr ? 1 : 0;
}

BOOL runConfigurationDialog(HINSTANCE instance, BOOL ownedByActiveWindow) {
  DLGPROC dialog = MakeProcInstance(configureDialogProc, instance);
  if (dialog == nullptr) return 0;
  HWND owner = ownedByActiveWindow ? GetActiveWindow() : nullptr;
  // Null tells other code that no saver is up: on an ending signal, the daemon's signal watch then
  // posts a quit message instead of closing the saver.
  saverWindow = nullptr;
  // Blocks until the dialog closes. Its result is dropped, so OK and Cancel both lead to 1.
  DialogBox(instance, MAKEINTRESOURCE(kConfigurationDialog), owner, dialog);
  FreeProcInstance(dialog);
  return 1;
}

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam) {
  // The hook protocol requires negative codes to be passed on. Code 0 is a dialog's message;
  // positive ones, such as a menu's, are let through untouched.
  if (code < 0) return DefHookProc(code, wParam, lParam, &previousHook);
  if (code > 0) return 0;
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_F1)
    return DefHookProc(code, wParam, lParam, &previousHook);
  HWND target = msg->hwnd;
  // F1 arrives at the focused control, so climb to the first window that is not a child: from an
  // edit field to its dialog.
  while (target != nullptr && (GetWindowLong(target, GWL_STYLE) & WS_CHILD) != 0) {
    HWND parent = reinterpret_cast<HWND>(GetWindowWord(target, GWW_HWNDPARENT));
    if (parent == nullptr) break;
    target = parent;
  }
  PostMessage(target, helpMessage, 0, 0);
  // Nonzero marks the key as handled, so the dialog does not process it as well.
  return 1;
}
