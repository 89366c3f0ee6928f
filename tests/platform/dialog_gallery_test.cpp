#include "tests/platform/dialog_fixture.h"

#include <algorithm>

#include "platform/text/font.h"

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

// The height of the check box square drawn at the left of a check box: the run of frame-coloured
// pixels down its first column.
int CheckBoxSquare(HWND box) {
  HDC dc = GetDC(box);
  RECT r{};
  GetClientRect(box, &r);
  int run = 0, longest = 0;
  for (int y = 0; y < r.bottom; ++y) {
    run = GetPixel(dc, 0, y) == GetSysColor(COLOR_WINDOWFRAME) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  ReleaseDC(box, dc);
  return longest;
}

// On a high-density desktop the dialog and its text double, and so do the check box squares.
TEST_F(DialogTest, CheckBoxSquaresGrowWithTheResolution) {
  for (const int dotsPerInch : {96, 192}) {
    platform::text::SetDotsPerInch(dotsPerInch);
    Then([dotsPerInch] {
      EXPECT_EQ(CheckBoxSquare(Item(gallery::kSound)), 13 * dotsPerInch / 96) << dotsPerInch;
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(RunGallery(), 2);
  }
  platform::text::SetDotsPerInch(96);
}

}  // namespace
}  // namespace dialog_test
