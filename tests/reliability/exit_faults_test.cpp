// The program ending through exit() while the scene still runs, as when the display's
// connection is lost: the static objects' destructors still find everything they release.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/headless.h"
#include "scene/saver_window.h"
#include "stage/stage.h"

namespace {

TEST(ExitFaults, ExitWhileTheStageTicksRunsTheDestructorsCleanly) {
  EXPECT_EXIT(
      {
        platform::headless::Start(640, 480, 1000);
        saverStage.StartTicking();  // the program-wide stage kills its timer when destroyed
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
