#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/gdi.h"
#include "tests/platform/user_recorder.h"

namespace user_test {
namespace {

using platform::headless::RunPending;
using platform::headless::ScreenPixel;

void Fill(HWND hwnd, const RECT& r, COLORREF colour) {
  HDC dc = GetDC(hwnd);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(hwnd, dc);
}

TEST_F(UserTest, InvalidationErasesThenPaintsTheUpdateRectangle) {
  HWND hwnd = Popup(10, 10, 100, 100);
  RunPending();
  RECT paintRect{};
  BOOL erase = TRUE;
  answers[{hwnd, WM_PAINT}] = [&](HWND h, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    paintRect = ps.rcPaint;
    erase = ps.fErase;
    EndPaint(h, &ps);
    return 0;
  };
  answers[{hwnd, WM_ERASEBKGND}] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 1; };
  RECT a{5, 5, 20, 20}, b{30, 10, 40, 25};
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, TRUE);
  seen.clear();
  RunPending();
  EXPECT_EQ(Messages(hwnd, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ((std::vector<int>{paintRect.left, paintRect.top, paintRect.right, paintRect.bottom}),
            (std::vector<int>{5, 5, 40, 25}));
  EXPECT_FALSE(erase);  // the procedure erased

  InvalidateRect(hwnd, nullptr, FALSE);
  ValidateRect(hwnd, nullptr);
  seen.clear();
  RunPending();
  EXPECT_TRUE(Messages(hwnd, {WM_PAINT}).empty());

  // Validating a band across the whole width leaves the rest to paint.
  RECT band{0, 0, 100, 50};
  InvalidateRect(hwnd, nullptr, FALSE);
  ValidateRect(hwnd, &band);
  RunPending();
  EXPECT_EQ((std::vector<int>{paintRect.left, paintRect.top, paintRect.right, paintRect.bottom}),
            (std::vector<int>{0, 50, 100, 100}));
}

TEST_F(UserTest, WindowsComposeInZOrderAndChildrenClipToTheirParent) {
  HWND below = Popup(0, 0, 200, 200);
  RunPending();
  Fill(below, RECT{0, 0, 200, 200}, RGB(255, 0, 0));
  HWND above = Popup(100, 100, 200, 200);
  RunPending();
  // A window that has not painted shows what was under it.
  EXPECT_EQ(ScreenPixel(150, 150), RGB(255, 0, 0));
  Fill(above, RECT{0, 0, 200, 200}, RGB(0, 0, 255));
  HWND child = Child(above, 1, 20, 30, 50, 40);
  RunPending();
  Fill(child, RECT{-10, -10, 500, 500}, RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(50, 50), RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(150, 150), RGB(0, 255, 0));  // child at (120, 130)..(170, 170)
  EXPECT_EQ(ScreenPixel(119, 135), RGB(0, 0, 255));  // left of the child
  EXPECT_EQ(ScreenPixel(150, 170), RGB(0, 0, 255));  // below the child
  EXPECT_EQ(ScreenPixel(250, 250), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(350, 350), RGB(0, 0, 0));  // the empty desktop
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 130);

  // Raising the lower window brings its pixels to the front; hiding it shows the other.
  SetActiveWindow(below);
  EXPECT_EQ(ScreenPixel(150, 150), RGB(255, 0, 0));
  ShowWindow(below, SW_HIDE);
  EXPECT_EQ(ScreenPixel(150, 150), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(50, 50), RGB(0, 0, 0));
}

// A new window reaching past the screen's edges shows what was under the part on the screen,
// each pixel where it was, and black beyond.
TEST_F(UserTest, ANewWindowPastTheScreensEdgesShowsWhatWasUnderIt) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  HWND below = Popup(0, 0, 640, 480);
  RunPending();
  Fill(below, RECT{0, 0, 640, 480}, red);
  Fill(below, RECT{0, 0, 5, 5}, green);
  Fill(below, RECT{630, 470, 640, 480}, blue);
  HWND topLeft = Popup(-10, -20, 40, 40);
  HWND bottomRight = Popup(620, 460, 40, 40);
  RunPending();
  ShowWindow(below, SW_HIDE);
  for (auto [x, y, colour] : {std::tuple{2, 2, green},
                              {6, 6, red},
                              {29, 19, red},
                              {30, 20, RGB(0, 0, 0)},
                              {619, 459, RGB(0, 0, 0)},
                              {625, 465, red},
                              {635, 475, blue}}) {
    EXPECT_EQ(ScreenPixel(x, y), colour) << x << "," << y;
  }
  DestroyWindow(topLeft);
  DestroyWindow(bottomRight);
}

// A window made to cover the whole screen starts out showing what the screen showed, and what
// it draws before it is shown stays off the screen until it is.
TEST_F(UserTest, AFullScreenWindowDrawsNothingOnTheScreenBeforeItIsShown) {
  const COLORREF drawn = RGB(200, 0, 0), black = RGB(0, 0, 0);
  std::vector<COLORREF> seen;
  answers[{nullptr, WM_CREATE}] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    HDC dc = GetDC(hwnd);
    seen.push_back(GetPixel(dc, 5, 5));
    ReleaseDC(hwnd, dc);
    seen.push_back(ScreenPixel(5, 5));
    Fill(hwnd, RECT{0, 0, 10, 10}, drawn);
    seen.push_back(ScreenPixel(5, 5));
    HDC again = GetDC(hwnd);
    seen.push_back(GetPixel(again, 5, 5));
    ReleaseDC(hwnd, again);
    return 0;
  };
  HWND saver = Popup(0, 0, 640, 480);
  answers.erase({nullptr, WM_CREATE});
  EXPECT_EQ(seen, (std::vector<COLORREF>{black, black, black, drawn}));
  RunPending();
  EXPECT_EQ(ScreenPixel(5, 5), drawn);
  Fill(saver, RECT{0, 0, 10, 10}, RGB(0, 0, 200));
  EXPECT_EQ(ScreenPixel(5, 5), RGB(0, 0, 200));
}

// The only window shown, covering the screen, draws straight onto it; a window opened over it,
// a move and a new screen size each give it a store of its own again, without losing a pixel
// of what it drew meanwhile, and what is drawn under another window stays under it.
TEST_F(UserTest, AFullScreenWindowKeepsItsPictureWhileOthersComeAndGo) {
  const COLORREF sea = RGB(51, 255, 204), drawn = RGB(200, 0, 0), grey = RGB(192, 192, 192);
  HWND saver = Popup(0, 0, 640, 480);
  RunPending();
  Fill(saver, RECT{0, 0, 640, 480}, sea);
  EXPECT_EQ(ScreenPixel(320, 240), sea);
  Fill(saver, RECT{0, 0, 10, 10}, drawn);
  EXPECT_EQ(ScreenPixel(5, 5), drawn);

  HWND dialog = Popup(300, 200, 100, 100);
  RunPending();
  Fill(dialog, RECT{0, 0, 100, 100}, grey);
  Fill(saver, RECT{290, 190, 420, 320}, drawn);  // partly under the dialog
  EXPECT_EQ(ScreenPixel(350, 250), grey);
  EXPECT_EQ(ScreenPixel(295, 195), drawn);
  DestroyWindow(dialog);
  RunPending();
  EXPECT_EQ(ScreenPixel(350, 250), drawn);  // drawn while the dialog covered it
  EXPECT_EQ(ScreenPixel(500, 400), sea);
  Fill(saver, RECT{600, 0, 640, 40}, drawn);
  EXPECT_EQ(ScreenPixel(620, 20), drawn);

  ShowWindow(saver, SW_HIDE);
  EXPECT_EQ(ScreenPixel(620, 20), RGB(0, 0, 0));
  ShowWindow(saver, SW_SHOWNA);
  EXPECT_EQ(ScreenPixel(620, 20), drawn);

  MoveWindow(saver, 10, 0, 640, 480, TRUE);
  RunPending();
  EXPECT_EQ(ScreenPixel(15, 5), drawn);  // the corner moved with the window
  EXPECT_EQ(ScreenPixel(5, 5), RGB(0, 0, 0));
  MoveWindow(saver, 0, 0, 640, 480, TRUE);
  RunPending();
  ASSERT_TRUE(platform::ResizeScreen(800, 600));  // a full-screen window follows the screen
  RunPending();
  EXPECT_EQ(ScreenPixel(5, 5), drawn);
  EXPECT_EQ(ScreenPixel(350, 250), drawn);
  Fill(saver, RECT{700, 500, 800, 600}, grey);
  EXPECT_EQ(ScreenPixel(750, 550), grey);
}

TEST_F(UserTest, TopmostWindowsStayAboveAndOwnedWindowsAboveTheirOwner) {
  HWND saver = Popup(0, 0, 640, 480, WS_VISIBLE, nullptr, WS_EX_TOPMOST);
  HWND plain = Popup(0, 0, 50, 50);
  HWND dialog = Popup(100, 100, 50, 50, WS_VISIBLE, saver);
  RunPending();
  Fill(saver, RECT{0, 0, 640, 480}, RGB(0, 0, 128));
  Fill(plain, RECT{0, 0, 50, 50}, RGB(255, 255, 0));
  Fill(dialog, RECT{0, 0, 50, 50}, RGB(192, 192, 192));
  EXPECT_EQ(ScreenPixel(10, 10), RGB(0, 0, 128));
  EXPECT_EQ(ScreenPixel(110, 110), RGB(192, 192, 192));
  EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(UserTest, ScreenshotsWritePngFiles) {
  HWND hwnd = Popup(0, 0, 64, 32);
  RunPending();
  Fill(hwnd, RECT{0, 0, 64, 32}, RGB(10, 200, 30));
  std::string dir = ::testing::TempDir();
  EXPECT_TRUE(platform::headless::SaveScreenshot(dir + "user_screen.png"));
  EXPECT_TRUE(platform::headless::SaveWindowShot(hwnd, dir + "user_window.png"));
  std::string error;
  EXPECT_FALSE(platform::headless::SaveScreenshot("/nonexistent-dir/x.png", &error));
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(platform::headless::SaveScreenshot("/dev/full", &error));
  EXPECT_EQ(error, "No space left on device");
}

// A screen wider than a picture can be: the picture's surface is made in an error state, with
// no pixels to fill.
TEST(Screenshots, APictureThatCannotBeMadeIsAFailureWithItsReason) {
  platform::headless::Start(40000, 2, 0);
  std::string error;
  EXPECT_FALSE(platform::headless::SaveScreenshot(::testing::TempDir() + "wide.png", &error));
  EXPECT_NE(error.find("size"), std::string::npos) << error;
  platform::headless::Start(640, 480, 0);
}

// Where no window lies the screen shows the desktop the backend found, black beyond it; a
// window covers it while it is shown.
TEST_F(UserTest, TheDesktopPictureLiesUnderEveryWindow) {
  platform::Picture desktop;
  desktop.width = 200;
  desktop.height = 100;
  desktop.pixels.assign(200 * 100, 0xFF0000);
  desktop.pixels[50 * 200 + 120] = 0x00FF00;
  platform::headless::SetDesktop(std::move(desktop));
  EXPECT_EQ(ScreenPixel(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(120, 50), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(250, 50), RGB(0, 0, 0));  // right of the picture
  EXPECT_EQ(ScreenPixel(10, 150), RGB(0, 0, 0));  // below it

  HWND hwnd = Popup(0, 0, 100, 100);
  RunPending();
  Fill(hwnd, RECT{0, 0, 100, 100}, RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(10, 10), RGB(0, 0, 255));
  DestroyWindow(hwnd);
  EXPECT_EQ(ScreenPixel(10, 10), RGB(255, 0, 0));
}

}  // namespace
}  // namespace user_test
