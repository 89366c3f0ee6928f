#include "platform/text/font.h"
#include "tests/platform/dialog_fixture.h"

namespace dialog_test {
namespace {

// The outer dialog opens an inner one on OK and ends with what the inner one gave plus 10.
HWND outer = nullptr;
BOOL CALLBACK InnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && wParam == IDOK) EndDialog(dialog, 7);
  if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dialog, 8);
  return message == WM_COMMAND;
}
BOOL CALLBACK OuterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    outer = dialog;
    EXPECT_EQ(lParam, 42);
    return TRUE;
  }
  if (message == WM_COMMAND && wParam == IDOK) {
    platform::DialogTemplate t = gallery::Template();
    EndDialog(dialog, 10 + DialogBoxIndirectParam(nullptr, &t, dialog, InnerProc, 0));
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, NestedModalDialogsDisableTheirOwnersAndReturnTheirResults) {
  Then([] { PressKey(VK_RETURN); });  // opens the inner dialog
  Then([] {
    HWND inner = Dialog();
    EXPECT_NE(inner, outer);
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(GetParent(inner), outer);
    // The inner dialog sits at its template position inside the outer one's client area.
    RECT a, b;
    GetWindowRect(outer, &a);
    GetWindowRect(inner, &b);
    EXPECT_GT(b.left, a.left);
    EXPECT_GT(b.top, a.top);
    PressKey(VK_ESCAPE);
  });
  platform::DialogTemplate t = gallery::Template();
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, OuterProc, 42), 18);
  EXPECT_FALSE(IsWindow(outer));
}

// A window whose X key opens the gallery: the character that key typed is the window's, though
// the dialog has the focus by the time it is taken.
std::string ownerTyped;
LRESULT CALLBACK KeyOpensGallery(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == 'X') {
    platform::DialogTemplate t = gallery::Template();
    DialogBoxIndirectParam(nullptr, &t, hwnd, gallery::GalleryProc, 0);
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_CHAR) ownerTyped += static_cast<char>(wParam);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, AKeysCharacterGoesWhereTheKeyWent) {
  ownerTyped.clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = KeyOpensGallery;
  wc.lpszClassName = "KeyOpensGallery";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindow("KeyOpensGallery", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                        nullptr, nullptr);
  SetFocus(w);
  Then([] {
    // As the window system reports a key: its press, what it types, its release, at once.
    KeyDown('X');
    TypeText("x");
    KeyUp('X');
  });
  Then([] {
    TypeText("42");
    PressKey(VK_RETURN);
  });
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(ownerTyped, "x");
  EXPECT_EQ(gallery::results.bubbles, 42);
  UnregisterClass("KeyOpensGallery", nullptr);
}

TEST_F(DialogTest, DialogUnitsFollowTheFontsBaseUnits) {
  platform::text::Metrics m = platform::text::FontMetrics(platform::text::GetFont(8, false));
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(static_cast<WORD>(m.averageWidth), static_cast<WORD>(m.height)));
  EXPECT_GE(m.averageWidth, 5);
  EXPECT_LE(m.averageWidth, 7);
  EXPECT_GE(m.height, 12);
  EXPECT_LE(m.height, 15);
  Then([m] {
    RECT r;
    GetWindowRect(Item(IDOK), &r);  // 50 x 14 units
    EXPECT_EQ(r.right - r.left, (50 * m.averageWidth + 2) / 4);
    EXPECT_EQ(r.bottom - r.top, (14 * m.height + 4) / 8);
    RECT client;
    GetClientRect(Dialog(), &client);
    EXPECT_EQ(client.right, (220 * m.averageWidth + 2) / 4);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunGallery(), 2);
  // A template that cannot be found gives -1 and shows nothing.
  EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(9999), nullptr, InnerProc), -1);
}

TEST_F(DialogTest, MessageBoxWrapsItsTextCentresOnItsOwnerAndReturnsOk) {
  static RECT box{}, owner{};
  static COLORREF iconPixel = 0;
  Then([] { SetFocus(Item(gallery::kNested)); });
  Then([] { PressKey(VK_SPACE); });  // presses "&Nested...", which shows the box
  Then([] {
    HWND message = Dialog();
    GetWindowRect(message, &box);
    GetWindowRect(GetParent(message), &owner);
    POINT icon = Centre(GetWindow(message, GW_CHILD));
    iconPixel = platform::headless::ScreenPixel(icon.x, icon.y + 6);  // inside the yellow triangle
    platform::headless::SaveScreenshot("dialog_message_box.png");
    PressKey(VK_ESCAPE);  // a box with only OK gives OK for Escape
  });
  Then([] { PressKey(VK_ESCAPE); });
  EXPECT_EQ(RunGallery(), 2);
  EXPECT_EQ(gallery::results.nestedResult, IDOK);
  // Centred on the owner, but kept on the screen.
  EXPECT_EQ(box.left, std::max(0, (owner.left + owner.right) / 2 - (box.right - box.left) / 2));
  EXPECT_NEAR((box.top + box.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
  EXPECT_EQ(GetRValue(iconPixel), 255);
  EXPECT_EQ(GetBValue(iconPixel), 0);
}

TEST_F(DialogTest, MessageBoxButtonsByStyle) {
  struct Case {
    UINT style;
    UINT key;
    int result;
  };
  for (Case c :
       {Case{MB_OK, VK_RETURN, IDOK}, Case{MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        Case{MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO}, Case{MB_YESNO | MB_ICONQUESTION, 0, IDYES}}) {
    Then([c] {
      if (c.key != 0) {
        PressKey(c.key);
      } else {
        TypeText("y");  // the mnemonic of "&Yes"
      }
    });
    EXPECT_EQ(MessageBox(nullptr, "Line one\nLine two", "Caption", c.style), c.result) << c.style;
  }
}

}  // namespace
}  // namespace dialog_test
