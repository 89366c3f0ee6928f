// A stage attached to a plain window of a chosen size on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/user.h"
#include "stage/stage.h"
#include "tests/support/stage_pictures.h"

namespace stage_test {

// A visible popup window of w x h whose procedure is the default one.
HWND CreateTestWindow(int w, int h);

// A sprite of one frame of `picture` (which keeps its bitmaps), added to the stage at (x, y)
// and shown; the stage owns it.
Sprite* ShowSprite(Stage& stage, const Picture& picture, std::int16_t x, std::int16_t y);

class StageFixture : public ::testing::Test {
 protected:
  StageFixture(int w, int h) : window(CreateTestWindow(w, h)) { stage.Attach(window, nullptr); }
  ~StageFixture() override {
    stage.Shutdown();
    DestroyWindow(window);
  }

  HWND window;
  Stage stage;
};

}  // namespace stage_test
