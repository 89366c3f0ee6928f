#include "tests/platform/dialog_fixture.h"

namespace dialog_test {
namespace {

TEST_F(DialogTest, GalleryOpensWithItsControlsAndSavesAScreenshot) {
  Then([] {
    HWND dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetFocus(), Item(gallery::kBubbles));  // the first tab stop, its text selected
    EXPECT_EQ(SendMessage(GetFocus(), EM_GETSEL, 0, 0), MAKELONG(0, 1));
    platform::headless::SaveScreenshot("dialog_gallery.png");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunGallery(), 2);
}

}  // namespace
}  // namespace dialog_test
