// The composition is the window's own store wherever the window's context shows the whole
// client area, and a buffer of the stage's own elsewhere. The full-screen window's store is the
// screen's memory while it is the only window shown: a dialog opened over the scene takes that
// memory away from it and closing the dialog gives it back, and no pixel of the scene may go
// stale or be lost on the way, under the dialog or beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless/headless.h"
#include "platform/user.h"
#include "stage/sprite.h"
#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/stage_pictures.h"

namespace {

using stage_test::Picture;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr COLORREF kSea = RGB(10, 60, 120);
constexpr COLORREF kFish = RGB(250, 200, 0);
constexpr COLORREF kSquid = RGB(200, 0, 90);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kMarker = RGB(255, 0, 255);

void Fill(HDC dc, RECT area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

void FillWindow(HWND window, RECT area, COLORREF colour) {
  HDC dc = GetDC(window);
  Fill(dc, area, colour);
  ReleaseDC(window, dc);
}

COLORREF At(const platform::Surface& screen, int x, int y) {
  const std::uint32_t p = screen.pixels[y * screen.pitch + x];
  return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
}

bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A sprite of the stage's tests: one colour, its four corner pixels transparent.
struct Shown {
  Sprite* sprite;
  COLORREF colour;
};

// What the scene shows at (x, y): the sprite there (later ones above), else the sea.
COLORREF SceneAt(const std::vector<Shown>& cast, int x, int y) {
  COLORREF colour = kSea;
  for (const Shown& s : cast) {
    const RECT& b = s.sprite->bounds;
    const bool corner = (x == b.left || x == b.right - 1) && (y == b.top || y == b.bottom - 1);
    if (Inside(b, x, y) && !corner) colour = s.colour;
  }
  return colour;
}

// Every pixel of the screen: the dialog where it is open, the scene everywhere else.
void ExpectScreen(const std::vector<Shown>& cast, const RECT* dialog, const std::string& when) {
  SCOPED_TRACE(when);
  const platform::Surface& screen = platform::headless::Screen();
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const COLORREF expected = dialog != nullptr && Inside(*dialog, x, y) ? kGrey : SceneAt(cast, x, y);
      if (At(screen, x, y) != expected && ++wrong <= 3) ADD_FAILURE() << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

class SharedComposition : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Start(kScreenWidth, kScreenHeight);
    window = stage_test::CreateTestWindow(kScreenWidth, kScreenHeight);
    platform::headless::RunPending();
    stage.Attach(window, nullptr);
    Fill(stage.BackgroundDC(), stage.ClientRect(), kSea);
    stage.Invalidate(nullptr);
    stage_test::Solid(fish, 20, 16, kFish);
    stage_test::Solid(squid, 30, 24, kSquid);
  }
  void TearDown() override {
    stage.Shutdown();
    DestroyWindow(window);
  }

  HWND window = nullptr;
  Stage stage;
  Picture fish, squid;
};

TEST_F(SharedComposition, TheSceneUnderADialogStaysRightWhileItIsOpenAndAfterItCloses) {
  ASSERT_EQ(stage.CompositionDC(), stage.WindowDC());
  Sprite* fish1 = ShowSprite(stage, fish, 10, 10);
  Sprite* squid1 = ShowSprite(stage, squid, 200, 150);
  const std::vector<Shown> cast{{fish1, kFish}, {squid1, kSquid}};
  stage.Flush();
  ExpectScreen(cast, nullptr, "the scene alone");

  // The scene is composed in the screen's memory itself: a step shows there without composing
  // the screen again.
  const platform::Surface& screen = platform::headless::Screen();
  fish1->MoveTo(40, 10);
  stage.Flush();
  EXPECT_EQ(At(screen, 45, 15), kFish);
  EXPECT_EQ(At(screen, 15, 15), kSea);

  const RECT area{100, 80, 220, 180};
  HWND dialog =
      CreateWindowEx(0, "StageTestWindow", "", WS_POPUP | WS_VISIBLE, area.left, area.top,
                     area.right - area.left, area.bottom - area.top, window, nullptr, nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  platform::headless::RunPending();
  FillWindow(dialog, RECT{0, 0, 120, 100}, kGrey);
  ExpectScreen(cast, &area, "a dialog opened over the scene");

  // Under the dialog, across its edge, and out from under it while it is open.
  fish1->MoveTo(130, 100);
  squid1->MoveTo(205, 160);
  stage.Flush();
  ExpectScreen(cast, &area, "sprites moved under the dialog");
  squid1->MoveTo(240, 180);
  stage.Flush();
  ExpectScreen(cast, &area, "a sprite moved out from under the dialog");

  DestroyWindow(dialog);
  platform::headless::RunPending();
  ExpectScreen(cast, nullptr, "the dialog closed");

  // The window's store is the screen's memory again, and the scene goes on there.
  fish1->MoveTo(150, 120);
  stage.Flush();
  EXPECT_EQ(At(screen, 155, 125), kFish);
  ExpectScreen(cast, nullptr, "a step after the dialog closed");
}

// Both forms of the composition: the window shows the scene after each flush, and a paint
// shows it again over whatever else drew on the window.
TEST(CompositionPlace, TheWindowShowsTheSceneAndAPaintRestoresItWhereverTheCompositionIs) {
  struct Case {
    const char* name;
    bool child;  // a child window partly outside its parent
    bool shared;
  };
  const Case cases[] = {
      {"a top-level window: its store", false, true},
      {"a window partly clipped away: a buffer of its own", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::headless::Start(kScreenWidth, kScreenHeight);
    HWND parent = nullptr;
    HWND window = nullptr;
    if (c.child) {
      parent = stage_test::CreateTestWindow(120, 100);
      window = CreateWindowEx(0, "StageTestWindow", "", WS_CHILD | WS_VISIBLE, 60, 40, 100, 80, parent,
                              nullptr, nullptr, nullptr);
    } else {
      window = stage_test::CreateTestWindow(100, 80);
    }
    ASSERT_NE(window, nullptr);
    platform::headless::RunPending();
    {
      Stage stage;
      stage.Attach(window, nullptr);
      EXPECT_EQ(stage.CompositionDC() == stage.WindowDC(), c.shared);
      Fill(stage.BackgroundDC(), stage.ClientRect(), kSea);
      stage.Invalidate(nullptr);
      Picture fish;
      stage_test::Solid(fish, 20, 16, kFish);
      Sprite* sprite = ShowSprite(stage, fish, 20, 20);
      stage.Flush();
      const std::vector<Shown> cast{{sprite, kFish}};
      HDC dc = GetDC(window);
      auto expectScene = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int y = 0; y < 40; ++y) {
          for (int x = 0; x < 60; ++x) ASSERT_EQ(GetPixel(dc, x, y), SceneAt(cast, x, y)) << x << "," << y;
        }
      };
      expectScene("after the flush");
      Fill(dc, RECT{0, 0, 100, 80}, kMarker);
      stage.Paint(dc, RECT{0, 0, 50, 30}, false);
      EXPECT_EQ(GetPixel(dc, 25, 25), kFish);
      EXPECT_EQ(GetPixel(dc, 55, 35), kMarker);  // outside the painted area
      Fill(dc, RECT{0, 0, 100, 80}, kMarker);
      stage.Paint(dc, RECT{0, 0, 100, 80}, false);
      expectScene("after a paint over what else was drawn");
      ReleaseDC(window, dc);
      stage.Shutdown();
    }
    DestroyWindow(window);
    if (parent != nullptr) DestroyWindow(parent);
  }
}

}  // namespace
