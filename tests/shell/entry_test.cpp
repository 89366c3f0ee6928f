// The entry: the six switches, the saver window it makes, the second saver, the message loop's
// exit code, the configuration dialog's owner and the F1 hook.
#include "shell/entry.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "stage/stage.h"
#include "tests/support/saver_fixture.h"

namespace {

using Entry = shell_test::SaverFixture;

// Only the six exact switches count. One trailing blank or a second word makes it another command
// line, so "/s " and "/s x" go to configuration instead of the saver.
TEST(RunMode, TheWholeCommandLineIsComparedWithoutRegardToCase) {
  const struct {
    const char* commandLine;
    RunMode mode;
  } cases[] = {
      {"/s", RunMode::kSaver},          {"-s", RunMode::kSaver},          {"s", RunMode::kSaver},
      {"/S", RunMode::kSaver},          {"-S", RunMode::kSaver},          {"S", RunMode::kSaver},
      {"/c", RunMode::kConfigureOwned}, {"-C", RunMode::kConfigureOwned}, {"c", RunMode::kConfigureOwned},
      {"", RunMode::kConfigure},        {"/s ", RunMode::kConfigure},     {"/s x", RunMode::kConfigure},
      {" /s", RunMode::kConfigure},     {"/sx", RunMode::kConfigure},     {"/c 123", RunMode::kConfigure},
      {"/p", RunMode::kConfigure},      {"--s", RunMode::kConfigure},     {"/", RunMode::kConfigure},
  };
  for (const auto& c : cases) EXPECT_EQ(RunModeOf(c.commandLine), c.mode) << '"' << c.commandLine << '"';
}

TEST_F(Entry, TheSaverWindowIsATopmostPopupOfTheScreenInItsClass) {
  ASSERT_EQ(startSaverWindow(moduleInstance, nullptr), 1);
  ASSERT_NE(saverWindow, nullptr);
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(moduleInstance, kSaverClassName, &wc));
  EXPECT_EQ(wc.style, 0x080Bu);
  EXPECT_EQ(wc.lpfnWndProc, SCREENSAVERPROC);
  EXPECT_EQ(wc.hCursor, nullptr);
  EXPECT_EQ(wc.hbrBackground, GetStockObject(BLACK_BRUSH));
  EXPECT_NE(wc.hIcon, nullptr);
  // WS_CHILD is in the mask though not in the expected value, so the check also fails for a child
  // window.
  EXPECT_EQ(GetWindowLong(saverWindow, GWL_STYLE) & (WS_POPUP | WS_VISIBLE | WS_CHILD),
            WS_POPUP | WS_VISIBLE);
  EXPECT_NE(GetWindowLong(saverWindow, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT r{};
  GetWindowRect(saverWindow, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, shell_test::kScreenWidth);
  EXPECT_EQ(r.bottom, shell_test::kScreenHeight);
}

TEST_F(Entry, SaverModeRunsUntilInputAndEndsWithZero) {
  const DWORD start = timeGetTime();
  // Scheduled beforehand because SaverMain() returns only when the saver has closed. The 2000 ms
  // check below then shows that nothing ended the run before the key.
  platform::headless::At(start + 2000, [] { platform::headless::PressKey(VK_SPACE); });
  EXPECT_EQ(SaverMain(moduleInstance, nullptr, "/S", SW_SHOW), 0);
  EXPECT_GE(timeGetTime() - start, 2000u);
  EXPECT_FALSE(IsWindow(saverWindow));
  EXPECT_FALSE(saverStage.Running());
}

TEST_F(Entry, ASecondSaverEndsAtOnceWithZero) {
  const int windows = platform::WindowCount();
  const DWORD start = timeGetTime();
  // A previous instance that is not null marks the second saver. It leaves without making a window
  // or letting the clock advance.
  EXPECT_EQ(SaverMain(moduleInstance, moduleInstance, "/s", SW_SHOW), 0);
  EXPECT_EQ(platform::WindowCount(), windows);
  EXPECT_EQ(timeGetTime(), start);
}

// Configuration-dialog stand-in: records its owner, waits for F1 in its first control to come
// back as the help message, then ends with Cancel.
HWND dialogOwner = nullptr;
bool helpArrived = false;
bool keyReachedControl = false;
// The control's own procedure, kept so that WatchedControl can hand every message on after taking
// its place.
WNDPROC controlProc = nullptr;

LRESULT CALLBACK WatchedControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_F1) keyReachedControl = true;
  return CallWindowProc(controlProc, control, message, wParam, lParam);
}

// Notes its owner, puts WatchedControl over the first tab stop and has F1 pressed 10 ms later,
// when the dialog's message loop is running. If the hook turns the key into helpMessage, the
// dialog ends itself; nothing else in this procedure closes it.
BOOL CALLBACK HelpDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    dialogOwner = GetParent(dialog);
    HWND control = GetNextDlgTabItem(dialog, nullptr, FALSE);
    controlProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(control, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(WatchedControl)));
    platform::headless::At(timeGetTime() + 10, [] { platform::headless::PressKey(VK_F1); });
    return TRUE;
  }
  // A zero helpMessage would equal WM_NULL, so an unset one must not pass for help.
  if (message == helpMessage && helpMessage != 0) {
    helpArrived = true;
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST_F(Entry, ConfigurationIsOwnedByTheActiveWindowOnlyForTheConfigureSwitch) {
  configureDialogProc = HelpDialog;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "EntryTestOwner";
  RegisterClass(&wc);
  HWND active = CreateWindowEx(0, "EntryTestOwner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, moduleInstance, nullptr);
  SetActiveWindow(active);
  for (const char* commandLine : {"/c", "", "/s x"}) {
    SCOPED_TRACE(commandLine);
    // Neither null nor the active window, so a dialog that never ran fails the owner check in all
    // three rounds.
    dialogOwner = reinterpret_cast<HWND>(1);
    helpArrived = keyReachedControl = false;
    // The result is 1 although the dialog ended with IDCANCEL.
    EXPECT_EQ(SaverMain(moduleInstance, nullptr, commandLine, SW_SHOW), 1);
    EXPECT_EQ(dialogOwner, commandLine[0] == '/' && commandLine[1] == 'c' ? active : nullptr);
    EXPECT_TRUE(helpArrived) << "F1 in a control reaches the dialog as the help message";
    EXPECT_FALSE(keyReachedControl);
    EXPECT_EQ(saverWindow, nullptr);
    // The dialog may have taken the activation meanwhile, and the owner comes from the active
    // window, so the next round needs it back.
    SetActiveWindow(active);
  }
  DestroyWindow(active);
}

TEST(HelpHook, PassesOnWhatItDoesNotHandle) {
  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = VK_F2;
  // A return of 0 lets the message go on to its usual handling. F1 with code 0, the code of a
  // dialog's loop, is left out here: the test above covers it.
  EXPECT_EQ(HELPMESSAGEFILTERHOOKFUNCTION(1, 0, reinterpret_cast<LPARAM>(&key)), 0);
  EXPECT_EQ(HELPMESSAGEFILTERHOOKFUNCTION(0, 0, reinterpret_cast<LPARAM>(&key)), 0);
  key.wParam = VK_F1;
  EXPECT_EQ(HELPMESSAGEFILTERHOOKFUNCTION(1, 0, reinterpret_cast<LPARAM>(&key)), 0);  // menus and the like
}

}  // namespace
