/*
 * Gives stage tests a real window and sprites that are already placed and visible. The window
 * class is registered on the first call and reused by later windows.
 */
#include "tests/support/stage_fixture.h"

#include "stage/sprite.h"

namespace stage_test {

HWND CreateTestWindow(int w, int h) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "StageTestWindow";
    return RegisterClass(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  HWND window = CreateWindowEx(0, "StageTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                               nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  return window;
}

Sprite* ShowSprite(Stage& stage, const Picture& picture, std::int16_t x, std::int16_t y) {
  auto* sprite = new Sprite;
  stage.Add(sprite);
  // kBorrowed leaves the bitmaps with the picture, which must therefore outlive the sprite's use
  // of them.
  sprite->SetImages(picture.image, picture.mask, 1, kBorrowed);
  sprite->MoveTo(x, y);
  sprite->Show();
  return sprite;
}

}  // namespace stage_test
