/*
 * Works the configuration dialog as a user would and checks both what it shows and what it leaves
 * in control.ini. Each test queues its steps with Then and starts them with RunConfigure, whose
 * result is 1 when OK saved and 0 when the dialog was cancelled. A step that opens or closes a
 * window is followed by another that looks at the window now in front, so the order of the steps
 * mirrors the order of the dialogs. Files the tests write beforehand set the opening state or make
 * reading and saving fail.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "shell/config_dialog.h"
#include "shell/password_dialogs.h"
#include "tests/support/module_dialog_fixture.h"

namespace {

using test_support::PressKey;
using test_support::TypeText;

constexpr const char* kSectionLine = "[Screen Saver.Grondels Marbeck]\n";

class ConfigDialog : public test_support::ModuleDialogTest {
 protected:
  static int RunConfigure() { return Run(kConfigureDialog, SCREENSAVERCONFIGUREDIALOG); }
  // The odd default is returned when the key is absent, so a key that was never written cannot
  // pass for a saved 0.
  UINT Saved(const char* key) const { return GetPrivateProfileInt(ownSection, key, 0xBEEF, profileFile); }
};

TEST_F(ConfigDialog, OpensWithTheLoadDefaults) {
  Then([] {
    EXPECT_EQ(Text(Dialog()), "Grondel's Marbeck");
    EXPECT_EQ(GetFocus(), Item(kBlowfishEdit));
    struct Shown {
      int id;
      const char* text;
    };
    // In dialog order: blowfish, swordfish, regular fish, squid, hunters, prey, bubbles.
    const Shown edits[] = {{kBlowfishEdit, "3"},    {kSwordfishEdit, "2"},   {kFishEdit, "2"},
                           {kSquidEdit, "2"},       {kHuntersEdit, "1"},     {kPreyEdit, "2"},
                           {kBubblesEdit, "3"},     {kStripDelayEdit, "60"}, {kSpeedEdit, "50"},
                           {kSizeScaleEdit, "100"}, {kSpeedScaleEdit, "100"}};
    for (const Shown& e : edits) EXPECT_EQ(Text(e.id), e.text) << e.id;
    for (int id : {kSoundCheck, kClearScreenCheck, kDisplayComicsCheck, kRandomStripsCheck}) {
      EXPECT_EQ(IsDlgButtonChecked(Dialog(), id), 1u) << id;
    }
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), kPasswordProtectedCheck), 0u);
    EXPECT_FALSE(Enabled(kSetPasswordButton));
    Shot("configure");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunConfigure(), 0);
  EXPECT_EQ(dir.Read("control.ini"), "");  // Cancel writes nothing
}

// Display Comics governs three controls and password protection governs one button. Each click is
// checked in the next step. Comics goes from on to off, on and off again, and protection from off
// to on and off, so OK must save 0 for both.
TEST_F(ConfigDialog, CheckBoxesWithDependantsEnableThem) {
  Then([] { Click(Item(kDisplayComicsCheck)); });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), kDisplayComicsCheck), 0u);
    for (int id : {kRandomStripsCheck, kStripDelayEdit, kStripDelayLabel}) EXPECT_FALSE(Enabled(id)) << id;
    Shot("configure_no_comics");
    Chord(VK_MENU, 'M');  // "Display Co&mics" by its mnemonic
  });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), kDisplayComicsCheck), 1u);
    for (int id : {kRandomStripsCheck, kStripDelayEdit, kStripDelayLabel}) EXPECT_TRUE(Enabled(id)) << id;
    Click(Item(kPasswordProtectedCheck));  // its mnemonic "P" goes to "S&peed Scale %:" first
  });
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), kPasswordProtectedCheck), 1u);
    EXPECT_TRUE(Enabled(kSetPasswordButton));
    Click(Item(kPasswordProtectedCheck));
  });
  Then([] {
    EXPECT_FALSE(Enabled(kSetPasswordButton));
    Click(Item(kDisplayComicsCheck));
  });
  Then([] { PressKey(VK_RETURN); });
  EXPECT_EQ(RunConfigure(), 1);
  EXPECT_EQ(Saved("Display Comics"), 0u);
  EXPECT_EQ(Saved("PWProtected"), 0u);
}

// A hand-edited flag of 2 shows as checked and still unchecks with one click.
TEST_F(ConfigDialog, FlagsOtherThanOneStillToggle) {
  // Flipping the lowest bit would turn 2 into 3 and 6 into 7, which are still on. One click has to
  // give 0, and the dependent controls must follow.
  dir.Write("control.ini", std::string(kSectionLine) + "PWProtected=2\nDisplay Comics=6\n");
  Then([] {
    EXPECT_EQ(IsDlgButtonChecked(Dialog(), kPasswordProtectedCheck), 1u);
    EXPECT_TRUE(Enabled(kSetPasswordButton));
    Click(Item(kPasswordProtectedCheck));
  });
  Then([] { Click(Item(kDisplayComicsCheck)); });
  Then([] {
    EXPECT_FALSE(Enabled(kSetPasswordButton));
    EXPECT_FALSE(Enabled(kRandomStripsCheck));
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunConfigure(), 1);
  EXPECT_EQ(Saved("PWProtected"), 0u);
  EXPECT_EQ(Saved("Display Comics"), 0u);
}

// The delay is raised to at least 5 and has no upper bound within its three characters. The size
// scale is kept to 5 through 200 and the speed scale to 5 through 500, so empty or negative text
// ends at 5. The other numbers are not bounded: Speed takes 0, and 65536 wraps to 0 in a WORD.
// Bubbles takes two characters, so typing 150 leaves 15.
TEST_F(ConfigDialog, OkBoundsTheDelayAndTheScalesOnly) {
  struct Case {
    int id;
    const char* typed;
    const char* key;
    UINT saved;
  };
  const Case cases[] = {
      {kStripDelayEdit, "2", "Strip Delay", 5},
      {kStripDelayEdit, "999", "Strip Delay", 999},
      {kStripDelayEdit, "1000", "Strip Delay", 100},  // the fourth character cannot be typed
      {kSizeScaleEdit, "250", "SizeScale", 200},
      {kSizeScaleEdit, "4", "SizeScale", 5},
      {kSpeedScaleEdit, "600", "SpeedScale", 500},
      {kSpeedScaleEdit, "0", "SpeedScale", 5},
      {kSpeedScaleEdit, "", "SpeedScale", 5},
      {kSpeedScaleEdit, "-7", "SpeedScale", 5},
      {kSpeedEdit, "0", "Speed", 0},
      {kSpeedEdit, "65536", "Speed", 0},
      {kSpeedEdit, "1", "Speed", 1},
      {kBubblesEdit, "150", "Bubbles", 15},
      {kPreyEdit, "x", "Prey", 0},
  };
  // Each round opens on the file that the round before saved, so only the key just typed is
  // checked.
  for (const Case& c : cases) {
    Then([c] {
      Retype(c.id, c.typed);
      PressKey(VK_RETURN);
    });
    EXPECT_EQ(RunConfigure(), 1) << c.key << " " << c.typed;
    EXPECT_EQ(Saved(c.key), c.saved) << c.key << " " << c.typed;
  }
}

// The file is compared whole, so even a rewrite that kept Speed=70 but added keys would fail. The
// second opening shows that the typed 10 was not kept in memory either.
TEST_F(ConfigDialog, CancelKeepsTheOldValues) {
  const std::string before = std::string(kSectionLine) + "Speed=70\n";
  dir.Write("control.ini", before);
  Then([] {
    Retype(kSpeedEdit, "10");
    Click(Item(IDCANCEL));
  });
  EXPECT_EQ(RunConfigure(), 0);
  EXPECT_EQ(dir.Read("control.ini"), before);
  Then([] {
    EXPECT_EQ(Text(kSpeedEdit), "70");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunConfigure(), 0);
}

// Grondel and Sea Color have no controls here, yet their loaded values must survive OK. They stay
// at the top where they stood, and the absent keys are added after them, Pimsy, Wobbin and Drubble
// with their defaults.
TEST_F(ConfigDialog, OkWritesEveryKeyAndKeepsThoseWithoutControls) {
  dir.Write("control.ini", std::string(kSectionLine) + "Grondel=4\nSea Color=1,2,3\n");
  Then([] { Click(Item(IDOK)); });
  EXPECT_EQ(RunConfigure(), 1);
  EXPECT_EQ(dir.Read("control.ini"),
            std::string(kSectionLine) +
                "Grondel=4\nSea Color=1,2,3\nPWProtected=0\nSpeed=50\nSound=1\n"
                "Display Comics=1\nStrip Delay=60\nRandom Strips=1\nBubbles=3\nBlowfish=3\n"
                "Swordfish=2\nFish=2\nSquid=2\nHunters=1\nPrey=2\nSizeScale=100\n"
                "SpeedScale=100\nClearScreen=1\nPimsy=1\nWobbin=1\nDrubble=1\n");
}

// The first Return closes the hint and the second presses OK in the dialog beneath. The 7 typed
// before F1 must last through both and reach the file.
TEST_F(ConfigDialog, HelpKeyShowsTheHintAndNeverReachesTheControl) {
  HWND configure = nullptr;
  Then([&] {
    configure = Dialog();
    Retype(kSquidEdit, "7");
    PressKey(VK_F1);
  });
  Then([&] {
    EXPECT_NE(Dialog(), configure);
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), configure);
    EXPECT_EQ(Says(), "Grondel's Marbeck|Customize the settings and press OK when finished.");
    Shot("configure_hint");
    PressKey(VK_RETURN);
  });
  Then([&] {
    EXPECT_EQ(Dialog(), configure);
    EXPECT_EQ(Text(kSquidEdit), "7");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunConfigure(), 1);
  EXPECT_EQ(Saved("Squid"), 7u);
}

TEST_F(ConfigDialog, AFailedSaveSaysSoAndStaysOpen) {
  // A plain file where the path needs a folder makes the save fail whatever rights the user has.
  dir.Write("plain", "a file, not a folder");
  ::setenv("MARBECK_CONFIG_DIR", (dir.path() + "/plain/config").c_str(), 1);
  Then([] { PressKey(VK_RETURN); });
  Then([] {
    const std::string said = Says();
    EXPECT_EQ(said.rfind("Grondel's Marbeck|The settings could not be saved.\n\n", 0), 0u) << said;
    // Some reason must follow the blank line; its wording is left open.
    EXPECT_GT(said.size(), std::string("Grondel's Marbeck|The settings could not be saved.\n\n").size());
    Shot("configure_save_failed");
    PressKey(VK_RETURN);
  });
  // The dialog is still there after the message, so the user can try again or leave. Escape then
  // gives 0, because nothing was saved.
  Then([] {
    EXPECT_EQ(Text(Dialog()), "Grondel's Marbeck");
    EXPECT_NE(Item(kSpeedEdit), nullptr);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunConfigure(), 0);
}

// The file exists but cannot be read: the dialog says so as it opens, and OK does not write
// over it.
TEST_F(ConfigDialog, AnUnreadableProfileIsSaidAndNotSavedOver) {
  const std::string path = dir.path() + "/control.ini";
  // A FIFO exists but cannot be read as a profile, which gives the same failure for root and for
  // ordinary users.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const std::string opening = "Grondel's Marbeck|The settings could not be read; the defaults are shown.\n\n";
  // The first window to look at is the message, not the dialog, because the read fails while the
  // dialog opens. Return dismisses it, the next Return presses OK, and the refused save brings up
  // the second message.
  Then([&] {
    const std::string said = Says();
    EXPECT_EQ(said.rfind(opening + "cannot read " + path, 0), 0u) << said;
    Shot("configure_unreadable");
    PressKey(VK_RETURN);
  });
  Then([] { PressKey(VK_RETURN); });
  Then([] {
    const std::string said = Says();
    EXPECT_EQ(said.rfind("Grondel's Marbeck|The settings could not be saved.\n\ncannot read", 0), 0u) << said;
    PressKey(VK_RETURN);
  });
  Then([] { PressKey(VK_ESCAPE); });
  EXPECT_EQ(RunConfigure(), 0);
  // Replacing the profile by a rename would have left a regular file under this name. Finding the
  // FIFO still there shows that nothing was put over it.
  struct stat info {};
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(ConfigDialog, SetPasswordOpensTheChangeDialogOverIt) {
  // The Set Password button is enabled only while protection is on, so the profile turns it on
  // before the dialog opens.
  dir.Write("control.ini", std::string(kSectionLine) + "PWProtected=1\n");
  HWND configure = nullptr;
  Then([&] {
    configure = Dialog();
    Click(Item(kSetPasswordButton));
  });
  Then([&] {
    EXPECT_EQ(Text(Dialog()), "Change Password");
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), configure);
    // The owner is disabled while the password dialog is up, and must be active again once it
    // closes.
    EXPECT_FALSE(IsWindowEnabled(configure));
    PressKey(VK_ESCAPE);
  });
  Then([&] {
    EXPECT_EQ(Dialog(), configure);
    EXPECT_EQ(GetFocus(), Item(IDOK));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunConfigure(), 0);
}

}  // namespace
