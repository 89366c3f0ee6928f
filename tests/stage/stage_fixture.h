// A stage attached to a plain window of a chosen size on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/user.h"
#include "stage/stage.h"

namespace stage_test {

// A visible popup window of w x h whose procedure is the default one.
HWND CreateTestWindow(int w, int h);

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
