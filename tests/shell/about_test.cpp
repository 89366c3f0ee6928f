/*
 * Drives the About box from its module template, first alone and then opened from the
 * configuration dialog. The steps queued with Then play in order while Run shows the dialog, so
 * they are queued before it.
 */
#include <string>

#include "marbeck_version.h"
#include "shell/about_dialog.h"
#include "shell/config_dialog.h"
#include "tests/support/module_dialog_fixture.h"

namespace {

using test_support::PressKey;

class AboutBox : public test_support::ModuleDialogTest {};

const std::string kShownVersion = std::string("Version ") + kMarbeckVersion;

TEST_F(AboutBox, ShowsTheVersionUnderTheNameAndClosesOnAnyCommand) {
  // Escape ends the box with 1 just as Return does; it is not told apart as a cancel.
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    Then([key] {
      EXPECT_EQ(Text(Dialog()), "Grondel's Marbeck");
      EXPECT_EQ(Text(kVersionLabel), kShownVersion);  // the template says "<version>"
      EXPECT_NE(IconOf(Item(108)), nullptr);
      Shot("about");
      PressKey(key);
    });
    EXPECT_EQ(Run(kAboutDialog, AboutDialogProc), 1) << key;
  }
}

TEST_F(AboutBox, OpensFromTheConfigurationDialog) {
  // Captured by reference: the first step stores the handle and later steps compare against it.
  HWND configure = nullptr;
  Then([&] {
    configure = Dialog();
    Chord(VK_MENU, 'A');
  });
  Then([&] {
    EXPECT_EQ(Text(kVersionLabel), kShownVersion);
    EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), configure);
    PressKey(VK_F1);  // the About box ignores the help message
  });
  Then([&] {
    EXPECT_EQ(Text(kVersionLabel), kShownVersion);
    Click(Item(IDOK));
  });
  Then([&] {
    EXPECT_EQ(Dialog(), configure);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(Run(kConfigureDialog, SCREENSAVERCONFIGUREDIALOG), 0);
}

}  // namespace
