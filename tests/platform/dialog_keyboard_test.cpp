#include "tests/platform/dialog_fixture.h"

namespace dialog_test {
namespace {

TEST_F(DialogTest, TabOrderSkipsDisabledControlsBothWays) {
  static std::vector<int> forward;
  forward.clear();
  for (int i = 0; i < 8; ++i) {
    Then([] { PressKey(VK_TAB); });
    Then([] { forward.push_back(GetDlgCtrlID(GetFocus())); });
  }
  Then([] {
    // Disabled check box 106 and every label are left out; the order wraps round.
    EXPECT_EQ(forward,
              (std::vector<int>{gallery::kPassword, gallery::kDelay, gallery::kSound, gallery::kComics, IDOK,
                                IDCANCEL, gallery::kNested, gallery::kBubbles}));
    EnableWindow(Item(gallery::kSound), FALSE);
    SetFocus(Item(gallery::kComics));
    KeyDown(VK_SHIFT);
    PressKey(VK_TAB);
  });
  Then([] {
    KeyUp(VK_SHIFT);
    EXPECT_EQ(GetFocus(), Item(gallery::kDelay));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunGallery(), 2);
}

// Keys typed faster than the dialog takes them reach the control that has the focus when each
// is taken: what follows a Tab goes to the next control, not to the one the Tab left.
TEST_F(DialogTest, KeysTypedAheadFollowTheFocusTheyMove) {
  Then([] {
    TypeText("42");
    PressKey(VK_TAB);
    TypeText("secret");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunGallery(), 1);
  EXPECT_EQ(gallery::results.bubbles, 42);
  EXPECT_EQ(gallery::results.password, "secret");
}

TEST_F(DialogTest, MnemonicsMoveToTheLabelledControlOrPressTheButton) {
  Then([] {
    Chord(VK_MENU, 'W');  // "Pass&word:" names the edit after it
  });
  Then([] {
    EXPECT_EQ(GetFocus(), Item(gallery::kPassword));
    TypeText("s");  // in an edit a letter is typed, not a mnemonic
  });
  Then([] {
    EXPECT_EQ(Text(gallery::kPassword), "s");
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), gallery::kSound), 1u);
    Chord(VK_MENU, 'S');  // a check box takes the focus and toggles
  });
  Then([] {
    EXPECT_EQ(GetFocus(), Item(gallery::kSound));
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), gallery::kSound), 0u);
    TypeText("c");  // outside an edit the letter alone works
  });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), gallery::kComics), 1u);
    EnableWindow(Item(gallery::kDelayLabel), FALSE);
    Chord(VK_MENU, 'D');  // a disabled label answers to nothing
  });
  Then([] {
    EXPECT_EQ(GetFocus(), Item(gallery::kComics));
    Chord(VK_MENU, 'N');  // a push button is pressed: the nested message box opens
  });
  Then([] { PressKey(VK_RETURN); });
  Then([] {
    EXPECT_EQ(gallery::results.nestedResult, IDOK);
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunGallery(), 1);
  EXPECT_EQ(gallery::results.password, "s");
  EXPECT_EQ(gallery::results.sound, 0);
  EXPECT_EQ(gallery::results.comics, 1);
}

// Which command Enter gives, with the focus on a given control; the default button follows a
// focused push button and comes back to OK elsewhere.
TEST_F(DialogTest, EnterPressesTheDefaultButtonThatFollowsTheFocus) {
  struct Case {
    int focus;
    int result;
  };
  for (Case c : {Case{gallery::kBubbles, 1}, Case{IDCANCEL, 2}, Case{gallery::kSound, 1}}) {
    SetUp();
    Then([c] {
      SetFocus(Item(c.focus));
      bool push = c.focus == IDCANCEL;
      EXPECT_EQ(GetWindowLong(Item(IDOK), GWL_STYLE) & 0x0F, push ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON);
      EXPECT_EQ(GetWindowLong(Item(IDCANCEL), GWL_STYLE) & 0x0F, push ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      PressKey(VK_RETURN);
    });
    EXPECT_EQ(RunGallery(), c.result) << "focus on " << c.focus;
  }
}

TEST_F(DialogTest, SetDefIdMovesTheDefaultAndADisabledDefaultIgnoresEnter) {
  Then([] {
    SendMessage(Dialog(), DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessage(Dialog(), DM_GETDEFID, 0, 0))), IDCANCEL);
    EXPECT_EQ(GetWindowLong(Item(IDCANCEL), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(Item(IDOK), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    EnableWindow(Item(IDCANCEL), FALSE);
    PressKey(VK_RETURN);
  });
  Then([] {
    EXPECT_TRUE(IsWindow(Dialog()));
    SendMessage(Dialog(), DM_SETDEFID, IDOK, 0);
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunGallery(), 1);
}

TEST_F(DialogTest, SpaceAndClicksToggleCheckBoxesAndPressReleasedOutsideDoesNothing) {
  using platform::headless::ButtonDown;
  using platform::headless::ButtonUp;
  using platform::input::Button;
  Then([] {
    SetFocus(Item(gallery::kComics));
    PressKey(VK_SPACE);
  });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), gallery::kComics), 1u);
    POINT p = Centre(Item(gallery::kSound));
    ButtonDown(Button::kLeft, p.x, p.y);
    ButtonUp(Button::kLeft, p.x + 300, p.y);  // released far outside
  });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), gallery::kSound), 1u);
    EXPECT_EQ(GetFocus(), Item(gallery::kSound));
    POINT p = Centre(Item(gallery::kSound));
    platform::headless::Click(Button::kLeft, p.x, p.y);
  });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), gallery::kSound), 0u);
    POINT p = Centre(Item(gallery::kDisabled));
    platform::headless::Click(Button::kLeft, p.x, p.y);
  });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), gallery::kDisabled), 0u);
    POINT p = Centre(Item(IDOK));
    platform::headless::Click(Button::kLeft, p.x, p.y);
  });
  EXPECT_EQ(RunGallery(), 1);
  EXPECT_EQ(gallery::results.sound, 0);
  EXPECT_EQ(gallery::results.comics, 1);
}

// A dialog procedure that swallows the window-switching commands and counts the commands.
std::vector<WPARAM> sysCommands;
std::vector<int> commands;
BOOL CALLBACK SwallowingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND) {
    sysCommands.push_back(wParam & 0xFFF0);
    return (wParam & 0xFFF0) != SC_CLOSE;
  }
  if (message == WM_COMMAND && wParam <= IDCANCEL) {
    commands.push_back(static_cast<int>(wParam));
    if (wParam == IDOK) EndDialog(dialog, 5);
    return TRUE;
  }
  return gallery::GalleryProc(dialog, message, wParam, lParam) && message == WM_INITDIALOG;
}

TEST_F(DialogTest, SystemKeysArriveAsSystemCommandsAndCloseBecomesCancel) {
  sysCommands.clear();
  commands.clear();
  Then([] {
    Chord(VK_MENU, VK_TAB);
    KeyDown(VK_CONTROL);
    PressKey(VK_ESCAPE);
  });
  Then([] {
    KeyUp(VK_CONTROL);
    Chord(VK_MENU, VK_F4);
  });
  Then([] {
    EXPECT_EQ(sysCommands, (std::vector<WPARAM>{SC_NEXTWINDOW, SC_TASKLIST, SC_CLOSE}));
    EXPECT_EQ(commands, (std::vector<int>{IDCANCEL}));  // the unswallowed close
    EnableMenuItem(GetSystemMenu(Dialog(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    Chord(VK_MENU, VK_F4);
  });
  Then([] {
    EXPECT_EQ(commands.size(), 1u);  // greyed: nothing
    EXPECT_EQ(GetSystemMenu(Dialog(), TRUE), nullptr);
    EXPECT_EQ(GetMenuState(GetSystemMenu(Dialog(), FALSE), SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    Chord(VK_MENU, VK_F4);
  });
  Then([] {
    EXPECT_EQ(commands.size(), 2u);
    PressKey(VK_RETURN);
  });
  platform::DialogTemplate t = gallery::Template();
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, SwallowingProc, 0), 5);
}

// The hook sees every message of the modal loop with code 0; dropping F1 keeps it from the
// control, and DefHookProc passes on to the hook installed before.
std::vector<int> hookCodes;
int earlierHookCalls = 0;
HHOOK earlier = nullptr;
LRESULT CALLBACK EarlierHook(int, WPARAM, LPARAM) {
  ++earlierHookCalls;
  return 0;
}
LRESULT CALLBACK DropF1(int code, WPARAM wParam, LPARAM lParam) {
  hookCodes.push_back(code);
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) return 1;
  return DefHookProc(code, wParam, lParam, &earlier);
}
WNDPROC editProc = nullptr;
int f1Seen = 0;
LRESULT CALLBACK CountF1(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_F1) ++f1Seen;
  return CallWindowProc(editProc, hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, MessageFilterHookDropsF1AndPassesTheRestOn) {
  hookCodes.clear();
  earlierHookCalls = 0;
  f1Seen = 0;
  EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, EarlierHook), nullptr);
  earlier = SetWindowsHook(WH_MSGFILTER, DropF1);
  EXPECT_NE(earlier, nullptr);
  Then([] {
    editProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(GetFocus(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CountF1)));
    PressKey(VK_F1);
    PressKey(VK_F2);
  });
  Then([] {
    EXPECT_EQ(f1Seen, 0);
    EXPECT_GT(earlierHookCalls, 0);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunGallery(), 2);
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, DropF1));
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, EarlierHook));
  EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, EarlierHook));
  EXPECT_FALSE(hookCodes.empty());
  EXPECT_TRUE(std::all_of(hookCodes.begin(), hookCodes.end(), [](int c) { return c == MSGF_DIALOGBOX; }));
  EXPECT_FALSE(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000));
}

}  // namespace
}  // namespace dialog_test
