/*
 * Drives the gallery dialog's edit controls with scripted keys and messages, then checks their
 * text, selection and pixels. Then() only queues steps; they run inside RunGallery(), each after
 * the previous step's input was handled, so the effect of keys is checked one step later. The last
 * step must close the dialog or the modal loop would not return: Enter gives 1, Escape gives 2.
 */
#include <cstring>

#include "platform/gdi_access.h"
#include "tests/platform/dialog_fixture.h"

namespace dialog_test {
namespace {

TEST_F(DialogTest, EditKeysLimitAndScrolling) {
  Then([] {
    SetFocus(Item(gallery::kDelay));
    TypeText("12345");  // limited to 3: the rest is refused
  });
  Then([] {
    EXPECT_EQ(Text(gallery::kDelay), "123");
    // Home and Delete leave "23"; End, Left and Backspace then remove the 2, and the 9 goes in
    // before the 3.
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    PressKey(VK_END);
    PressKey(VK_LEFT);
    PressKey(VK_BACK);
    TypeText("9");
  });
  Then([] {
    EXPECT_EQ(Text(gallery::kDelay), "93");
    KeyDown(VK_SHIFT);
    // The caret stands behind the 9, at 1, so Shift+Home selects 0 to 1.
    PressKey(VK_HOME);
  });
  Then([] {
    KeyUp(VK_SHIFT);
    EXPECT_EQ(SendMessage(GetFocus(), EM_GETSEL, 0, 0), MAKELONG(0, 1));
    TypeText("x");  // replaces the selection
  });
  Then([] {
    EXPECT_EQ(Text(gallery::kDelay), "x3");
    // Without automatic scrolling the text stops at the box's width; with it, it goes on.
    SendMessage(GetFocus(), EM_LIMITTEXT, 0, 0);
    // A limit of 0 lifts the earlier limit of 3, leaving the box's width as the only thing that
    // can stop these letters.
    TypeText(std::string(80, 'W'));
  });
  Then([] {
    EXPECT_LT(Text(gallery::kDelay).size(), 20u);
    SetFocus(Item(gallery::kBubbles));
    TypeText(std::string(80, 'W'));
  });
  Then([] {
    EXPECT_EQ(Text(gallery::kBubbles).size(), 80u);  // the selected "3" was replaced
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunGallery(), 1);
  EXPECT_GT(gallery::results.changes, 5);
}

// The pixels of a control as drawn on the screen.
std::vector<std::uint32_t> Pixels(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  std::vector<std::uint32_t> out;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) out.push_back(platform::headless::ScreenPixel(x, y));
  }
  return out;
}

TEST_F(DialogTest, PasswordEditShowsOneMaskPerLetterAndKeepsTheText) {
  // Static, so that the captureless steps can share it.
  static std::vector<std::uint32_t> first;
  Then([] {
    SetFocus(Item(gallery::kPassword));
    TypeText("abc");
  });
  // Moving the focus away keeps a caret or selection out of the compared pixels.
  Then([] { SetFocus(Item(gallery::kBubbles)); });
  Then([] {
    first = Pixels(Item(gallery::kPassword));
    // These letters are much wider than "abc", so equal pixels show that the drawing depends on
    // the count alone.
    SetDlgItemText(Dialog(), gallery::kPassword, "WWW");
  });
  Then([] {
    EXPECT_EQ(Pixels(Item(gallery::kPassword)), first);  // three masks either way
    SetDlgItemText(Dialog(), gallery::kPassword, "WWWW");
  });
  Then([] {
    EXPECT_NE(Pixels(Item(gallery::kPassword)), first);
    EXPECT_EQ(SendDlgItemMessage(Dialog(), gallery::kPassword, EM_GETPASSWORDCHAR, 0, 0), '*');
    SetDlgItemText(Dialog(), gallery::kPassword, "s\xE9same");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(RunGallery(), 1);
  EXPECT_EQ(gallery::results.password, "s\xE9same");
}

TEST_F(DialogTest, TypedTextArrivesInTheWindowsCharacterSet) {
  Then([] {
    SetFocus(Item(gallery::kBubbles));
    TypeText("\xC3\xA9\xE2\x82\xAC\xE2\x98\x83!");  // é, the euro sign, a snowman (not in the set), !
  });
  Then([] {
    // The accented letter and the euro sign become one byte each; the snowman is dropped without a
    // substitute.
    EXPECT_EQ(Text(gallery::kBubbles), "\xE9\x80!");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunGallery(), 2);
}

TEST_F(DialogTest, DlgItemIntReadsUnsignedDecimalsUpTo65535) {
  struct Case {
    const char* text;
    UINT value;
    BOOL translated;
  };
  // Surrounding spaces and leading zeros are accepted; signs, trailing letters and 65536, one past
  // 16 bits, are refused with value 0.
  static const Case kCases[] = {{"", 0, FALSE},      {"12", 12, TRUE}, {" 7 ", 7, TRUE},
                                {"-1", 0, FALSE},    {"+3", 0, FALSE}, {"65535", 65535, TRUE},
                                {"65536", 0, FALSE}, {"1a", 0, FALSE}, {"0099", 99, TRUE}};
  Then([] {
    for (const Case& c : kCases) {
      SetDlgItemText(Dialog(), gallery::kBubbles, c.text);
      // Starts as neither TRUE nor FALSE, so a call that leaves the flag unset fails the
      // comparison.
      BOOL translated = -1;
      EXPECT_EQ(GetDlgItemInt(Dialog(), gallery::kBubbles, &translated, FALSE), c.value) << c.text;
      EXPECT_EQ(translated, c.translated) << c.text;
    }
    SetDlgItemInt(Dialog(), gallery::kBubbles, 65535, FALSE);
    EXPECT_EQ(Text(gallery::kBubbles), "65535");
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunGallery(), 2);
}

}  // namespace
}  // namespace dialog_test
