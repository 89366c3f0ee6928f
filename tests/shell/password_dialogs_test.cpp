/*
 * Drives the change-password dialog, the get-password dialog and a saver window that asks for a
 * password, by simulated keys, clicks and pointer moves. The dialog tests queue their steps with
 * Then and only afterwards start a dialog or run the message loop, so the code reads in the order
 * script first, run second. While a dialog or message box is up, the steps type, press and check.
 * What was saved is then read back from the control.ini in the test's folder. The count of wrong
 * passwords outlives a single dialog, so the fixture clears it before a test starts.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>

#include <string>

#include "shell/input_watch.h"
#include "shell/password_dialogs.h"
#include "shell/password_encoding.h"
#include "tests/support/module_dialog_fixture.h"

namespace {

using test_support::PressKey;
using test_support::TypeText;

class PasswordDialogs : public test_support::ModuleDialogTest {
 protected:
  void SetUp() override {
    ModuleDialogTest::SetUp();
    ForgetWrongPasswords();
  }
  // Takes the text by value because encodePassword rewrites the buffer in place; the caller's
  // string stays as typed.
  static std::string Encoded(std::string text) {
    encodePassword(text.data());
    return text;
  }
  // StorePassword wants encoded text, not what was typed. A failed assertion here leaves only this
  // helper, not the test that called it, so later expectations still run.
  static void SetPassword(const std::string& typed) {
    std::string reason;
    ASSERT_TRUE(StorePassword(Encoded(typed).c_str(), &reason)) << reason;
  }
  // Copies what the profile holds, up to the terminating null. The result is a hash after a
  // password is saved and an empty string once the password has been removed.
  static std::string Stored() {
    char stored[kStoredPasswordCapacity];
    ReadStoredPassword(stored);
    return stored;
  }
  // The result is the dialog's own: 1 after an accepted password, 0 after Escape.
  static int RunChange() { return Run(kChangePasswordDialog, DLGCHANGEPASSWORD); }
  static int RunGet() { return Run(kGetPasswordDialog, DLGGETPASSWORD); }
  static void ExpectEnabled(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(Enabled(id), enabled) << id;
  }
};

// With nothing stored there is no old password to ask for, so the focus starts in the new-password
// field. OK follows that field: off while it is empty, on after one character, off again when the
// character is deleted.
TEST_F(PasswordDialogs, NoneStoredOffersOkOnlyForANewPassword) {
  Then([] {
    EXPECT_EQ(Text(Dialog()), "Change Password");
    ExpectEnabled({kOldPasswordEdit, kOldPasswordLabel, IDOK}, false);
    // The default button moves to Cancel while OK is disabled, so Enter does not point at a button
    // that cannot be used.
    EXPECT_EQ(DefaultId(), IDCANCEL);
    EXPECT_EQ(GetFocus(), Item(kNewPasswordEdit));
    Shot("change_password_none_stored");
    TypeText("k");
  });
  Then([] {
    ExpectEnabled({IDOK}, true);
    EXPECT_EQ(DefaultId(), IDOK);
    PressKey(VK_BACK);
  });
  Then([] {
    ExpectEnabled({IDOK}, false);
    EXPECT_EQ(DefaultId(), IDCANCEL);
    TypeText("kelp");
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("KELP");  // retyped in another case
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunChange(), 1);
  EXPECT_TRUE(IsPasswordHash(Stored().c_str()));
  // Typed as "kelp" and "KELP", checked as "Kelp": the encoding upper-cases its input, so the
  // three compare equal.
  EXPECT_TRUE(PasswordMatches(Stored().c_str(), Encoded("Kelp").c_str()));
}

// Covers the way through a stored password: the old one is typed first, a wrong one clears the
// form, and the right one with both new fields empty removes the password.
TEST_F(PasswordDialogs, AStoredPasswordIsAskedForFirst) {
  SetPassword("Kelp");
  Then([] {
    ExpectEnabled({kNewPasswordEdit, kNewPasswordLabel, kRetypeEdit, kRetypeLabel}, false);
    ExpectEnabled({kOldPasswordEdit, IDOK}, true);
    EXPECT_EQ(DefaultId(), IDOK);
    EXPECT_EQ(GetFocus(), Item(kOldPasswordEdit));
    Shot("change_password_stored");
    TypeText("wrong");
  });
  Then([] {
    // One or more characters in the old-password field are enough to open the new fields. Whether
    // the old password is right is not told until Enter is pressed, as the wrong one typed here
    // shows.
    ExpectEnabled({kNewPasswordEdit, kNewPasswordLabel, kRetypeEdit, kRetypeLabel}, true);
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("reef");
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("reef");
    PressKey(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(Says(), std::string("Change Password|") + wrongOldPasswordText);
    Shot("change_password_wrong_old");
    PressKey(VK_RETURN);
  });
  Then([] {
    // Clearing the old-password field also disables the new fields again, so the form is back in
    // its starting state.
    for (int id : {kOldPasswordEdit, kNewPasswordEdit, kRetypeEdit}) EXPECT_EQ(Text(id), "") << id;
    EXPECT_EQ(GetFocus(), Item(kOldPasswordEdit));
    ExpectEnabled({kNewPasswordEdit, kRetypeEdit}, false);
    TypeText("kELP");  // right, in any case; both new fields left empty
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunChange(), 1);
  // Removing a password keeps the key with an empty value rather than dropping the line.
  EXPECT_NE(dir.Read("control.ini").find("[ScreenSaver]\nPassword=\n"), std::string::npos);
  EXPECT_EQ(Stored(), "");
}

// A mismatch clears both new fields and puts the focus in the first, which disables OK until
// something is typed. The second round shows that one character is long enough and that "x" and
// "X" count as the same.
TEST_F(PasswordDialogs, RetypedPasswordMustMatch) {
  Then([] {
    TypeText("abc");
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("abd");
    PressKey(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(Says(), std::string("Change Password|") + passwordMismatchText);
    PressKey(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(Text(kNewPasswordEdit), "");
    EXPECT_EQ(Text(kRetypeEdit), "");
    EXPECT_EQ(GetFocus(), Item(kNewPasswordEdit));
    ExpectEnabled({IDOK}, false);
    TypeText("x");  // a one-character password
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("X");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunChange(), 1);
  EXPECT_TRUE(PasswordMatches(Stored().c_str(), Encoded("x").c_str()));
}

// A value from an older version is checked as encoded text and replaced by a hash.
TEST_F(PasswordDialogs, OlderEncodedPasswordIsReplacedByAHash) {
  // Written straight to the file, because StorePassword would not leave plain encoded text there.
  dir.Write("control.ini", "[ScreenSaver]\nPassword=" + Encoded("Coral") + "\n");
  Then([] {
    TypeText("coral");
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("Reef");
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("reef");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunChange(), 1);
  EXPECT_TRUE(IsPasswordHash(Stored().c_str()));
  EXPECT_TRUE(PasswordMatches(Stored().c_str(), Encoded("REEF").c_str()));
  // The new password must not be left in its encoded form either; the encoding ignores case, so
  // this also covers "reef" as retyped.
  EXPECT_EQ(dir.Read("control.ini").find(Encoded("Reef")), std::string::npos);
}

// Runs the dialog twice, once asking for help by F1 and once by the button. Both must give the
// message box, open no help, and return to the dialog, which Escape then ends with 0.
TEST_F(PasswordDialogs, HelpCannotStartHere) {
  for (bool byKey : {true, false}) {
    Then([byKey] {
      if (byKey) {
        PressKey(VK_F1);
      } else {
        Click(Item(kHelpButton));
      }
    });
    Then([] {
      EXPECT_EQ(Says(), std::string("Grondel's Marbeck|") + helpMemoryText);
      EXPECT_EQ(helpOpened, 0);
      Shot("change_password_help");
      PressKey(VK_RETURN);
    });
    Then([] {
      EXPECT_EQ(Text(Dialog()), "Change Password");
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(RunChange(), 0);
  }
}

TEST_F(PasswordDialogs, AFailedWriteSaysSoAndStaysOpen) {
  // The configuration folder is placed beneath a plain file, so it cannot be created whatever
  // rights the user has.
  dir.Write("plain", "a file, not a folder");
  ::setenv("MARBECK_CONFIG_DIR", (dir.path() + "/plain/config").c_str(), 1);
  Then([] {
    TypeText("kelp");
    PressKey(VK_TAB);
  });
  Then([] {
    TypeText("kelp");
    PressKey(VK_RETURN);
  });
  Then([] {
    const std::string said = Says();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message depends on the path and the system's error.
    EXPECT_EQ(said.rfind("Change Password|The password could not be saved.\n\ncannot", 0), 0u) << said;
    // The message must not repeat the password that was typed.
    EXPECT_EQ(said.find("kelp"), std::string::npos);
    PressKey(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(Text(Dialog()), "Change Password");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunChange(), 0);
}

// Tries the usual ways out of the dialog in turn: Alt+Tab, Ctrl+Esc, Alt+F4 and the close command.
// The same window must still be up afterwards and accept the password.
TEST_F(PasswordDialogs, GetPasswordIsCentredAndCannotBeLeft) {
  SetPassword("Kelp");
  HWND asking = nullptr;
  Then([&] {
    asking = Dialog();
    EXPECT_EQ(Text(asking), "Grondel's Marbeck");
    RECT r;
    GetWindowRect(asking, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // The headless screen is 1024 by 768. A dialog 400 wide would have its left edge at 512 - 200
    // = 312.
    EXPECT_EQ(r.left, 1024 / 2 - width / 2);
    EXPECT_EQ(r.top, 768 / 2 - height / 2);
    EXPECT_EQ(IconOf(Item(kDialogIcon)), LoadIcon(nullptr, IDI_QUESTION));
    EXPECT_NE(GetMenuState(GetSystemMenu(asking, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetFocus(), Item(kPasswordEdit));
    Shot("get_password");
    Chord(VK_MENU, VK_TAB);
  });
  // The control key is still down when the Escape key is read.
  Then([] { test_support::KeyDown(VK_CONTROL); });
  Then([] { PressKey(VK_ESCAPE); });
  Then([&] {
    test_support::KeyUp(VK_CONTROL);
    Chord(VK_MENU, VK_F4);
    // Sent directly, the command does not pass through the greyed menu item, so greying alone
    // would not stop it.
    SendMessage(asking, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  Then([&] {
    EXPECT_EQ(Dialog(), asking);
    TypeText("kELP");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunGet(), 1);
}

// Unlike the change dialog, this one does not stay for another try: a wrong password shows the box
// and then ends the dialog with 0. "Kel" shows that a leading part of the password is not enough.
TEST_F(PasswordDialogs, WrongPasswordShowsTheBoxThenEnds) {
  SetPassword("Kelp");
  HWND asking = nullptr;
  Then([&] {
    asking = Dialog();
    TypeText("Kel");
    PressKey(VK_RETURN);
  });
  Then([&] {
    // The box belongs to the asking dialog, which is still there beneath it.
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), asking);
    EXPECT_EQ(invalidBoxUp, 1);
    EXPECT_EQ(Says(),
              "Grondel's Marbeck|Incorrect password;\n\nCheck your screen saver password and try again.");
    EXPECT_EQ(IconOf(Item(kDialogIcon)), LoadIcon(nullptr, IDI_HAND));
    Shot("invalid_password");
    Chord(VK_MENU, VK_TAB);
  });
  Then([] { PressKey(VK_ESCAPE); });
  EXPECT_EQ(RunGet(), 0);
  EXPECT_EQ(invalidBoxUp, 0);
  // The flag for the box being up is cleared once it closes, while the one for its ending stays
  // set after the dialog has returned.
  EXPECT_EQ(invalidBoxEnding, 1);
}

// The saver's own window asks before it closes and goes on running after a wrong password.
class ProtectedSaver : public PasswordDialogs {
 protected:
  void SetUp() override {
    PasswordDialogs::SetUp();
    // The saver's window procedure opens the dialog by itself here, so it needs the dialog
    // procedure; the tests above pass it to Run instead.
    getPasswordDialogProc = DLGGETPASSWORD;
    WNDCLASS wc{};
    wc.lpfnWndProc = SaverDefaultProc;
    wc.hInstance = moduleInstance;
    wc.lpszClassName = "ProtectedSaverTest";
    RegisterClass(&wc);
    saverWindow = CreateWindowEx(WS_EX_TOPMOST, "ProtectedSaverTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024,
                                 768, nullptr, nullptr, moduleInstance, nullptr);
    // Simulated keys go to the focused window, so the saver must have the focus before KeyCloses
    // presses one.
    SetFocus(saverWindow);
    closeInProgress = 0;
    // Switches the password question on for the saver; the stored password itself lives in another
    // section.
    dir.Write("control.ini", std::string("[") + ownSection + "]\nPWProtected=1\n");
  }
  void TearDown() override {
    if (IsWindow(saverWindow)) DestroyWindow(saverWindow);
    // The saver's destruction posts the quit message, which would end the next test's loops.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    saverWindow = nullptr;
    closeInProgress = 0;
    PasswordDialogs::TearDown();
  }
  // Presses a key on the saver, runs the steps given before, and says whether it closed.
  static bool KeyCloses() {
    PressKey('A');
    platform::headless::RunFor(2000);
    return !IsWindow(saverWindow);
  }
};

// With no password stored the dialog still appears. "a" is refused and the saver goes on; an empty
// field matches and closes it.
TEST_F(ProtectedSaver, WithNoneStoredOnlyAnEmptyPasswordCloses) {
  Then([] { TypeText("a"); });
  Then([] { PressKey(VK_RETURN); });
  Then([] { PressKey(VK_RETURN); });  // the incorrect-password box
  EXPECT_FALSE(KeyCloses());
  // Back at 0, so the next key can start a new attempt to close.
  EXPECT_EQ(closeInProgress, 0);
  EXPECT_EQ(GetFocus(), saverWindow);
  Then([] { PressKey(VK_RETURN); });
  EXPECT_TRUE(KeyCloses());
}

// With the profile unreadable, neither the flag nor the stored password is known: the saver
// asks, cannot check what is typed, says so and stays, even for an empty password.
TEST_F(ProtectedSaver, AnUnreadableProfileAsksAndCannotBeUnlocked) {
  const std::string path = dir.path() + "/control.ini";
  std::remove(path.c_str());
  // A named pipe takes the file's place, so the profile exists but cannot be read. Taking away
  // permissions would not stop root.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Enter on an empty field, which closes the saver when the profile can be read and holds no
  // password.
  Then([] { PressKey(VK_RETURN); });
  Then([&] {
    const std::string said = Says();
    EXPECT_EQ(
        said.rfind("Grondel's Marbeck|The password could not be checked.\n\nThe stored password could not "
                   "be read: cannot read " +
                       path,
                   0),
        0u)
        << said;
    Shot("password_unchecked");
    PressKey(VK_RETURN);
  });
  EXPECT_FALSE(KeyCloses());
  EXPECT_EQ(GetFocus(), saverWindow);
}

TEST_F(ProtectedSaver, AWrongPasswordKeepsItRunningAndTheRightOneCloses) {
  SetPassword("Kelp");
  Then([] {
    TypeText("reef");
    PressKey(VK_RETURN);
  });
  Then([] { PressKey(VK_RETURN); });
  EXPECT_FALSE(KeyCloses());
  EXPECT_EQ(GetFocus(), saverWindow);
  Then([] {
    // The pointer wanders over the saver meanwhile: no second dialog.
    platform::headless::MoveMouse(900, 700);
    platform::headless::MoveMouse(10, 10);
  });
  Then([] {
    EXPECT_EQ(Text(Dialog()), "Grondel's Marbeck");
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), saverWindow);
    TypeText("kelp");
  });
  Then([] {
    // The text typed before is still there, so this is the same dialog and not a fresh one.
    EXPECT_EQ(Text(kPasswordEdit), "kelp");
    EXPECT_EQ(GetFocus(), Item(kPasswordEdit));
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), saverWindow);
    PressKey(VK_RETURN);
  });
  EXPECT_TRUE(KeyCloses());
}

TEST(WrongPasswordDelay, DoublesFromTheThirdWrongOneInARowUpToHalfAMinute) {
  // The third wrong password costs 2000 ms and each further one doubles it. The seventh would
  // reach 32000 and is cut to 30000. The huge count checks that the doubling does not overflow
  // into a short delay.
  const struct {
    unsigned wrongInARow;
    DWORD delay;
  } cases[] = {{0, 0},    {1, 0},     {2, 0},     {3, 2000},  {4, 4000},
               {5, 8000}, {6, 16000}, {7, 30000}, {8, 30000}, {4000000000u, 30000}};
  for (const auto& c : cases) EXPECT_EQ(WrongPasswordDelay(c.wrongInARow), c.delay) << c.wrongInARow;
}

// Three wrong passwords, each in a dialog of its own: the next dialog takes none for 2 s and
// says so, then the right one closes the saver. A fourth wrong one would have made it 4 s.
TEST_F(ProtectedSaver, WrongPasswordsInARowMakeTheDialogWait) {
  SetPassword("Kelp");
  const std::string asking =
      "The screen saver you are using is password protected.  You must type in the screen saver password to "
      "turn off the screen saver.";
  // Queues one full attempt: a key that makes the saver ask, a wrong password, and Enter for the
  // box. Nothing runs until RunFor at the end of the test.
  auto wrongTry = [&] {
    Then([] { PressKey('A'); });
    Then([] {
      TypeText("reef");
      PressKey(VK_RETURN);
    });
    Then([] { PressKey(VK_RETURN); });  // the incorrect-password box
  };
  auto waitingFor = [](const char* seconds) {
    EXPECT_EQ(Text(kPasswordMessage), std::string("Too many incorrect passwords in a row.  Wait ") + seconds +
                                          " s, then type the password again.");
    ExpectEnabled({kPasswordEdit, IDOK, IDCANCEL}, false);
  };
  for (int i = 0; i < 3; ++i) wrongTry();
  Then([] { PressKey('A'); });
  Then([&] {
    waitingFor("2");
    Shot("get_password_waiting");
    // Typed while the field and buttons are disabled, so neither the right password nor Escape may
    // have an effect; the next step checks that.
    TypeText("Kelp");
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
  });
  Then([&] {
    EXPECT_EQ(Text(kPasswordMessage).find("Too many"), 0u);  // still up
    EXPECT_EQ(Text(kPasswordEdit), "");
  });
  Then([&] { waitingFor("1"); }, 1000);
  Then(
      [&] {
        EXPECT_EQ(Text(kPasswordMessage), asking);
        ExpectEnabled({kPasswordEdit, IDOK, IDCANCEL}, true);
        EXPECT_EQ(GetFocus(), Item(kPasswordEdit));
        // Escape leaves without a password being checked. It neither adds to the count nor clears
        // it: the next wrong one is the fourth and gives 4 s, not 8 or none.
        PressKey(VK_ESCAPE);
      },
      1000);
  wrongTry();
  Then([] { PressKey('A'); });
  Then([&] { waitingFor("4"); });
  Then(
      [] {
        TypeText("Kelp");
        PressKey(VK_RETURN);
      },
      4000);
  // One run plays the whole queue; its 10 s leave room for the waits of 2 s and 4 s.
  platform::headless::RunFor(10000);
  EXPECT_FALSE(IsWindow(saverWindow));
}

}  // namespace
