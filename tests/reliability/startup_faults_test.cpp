// Saver mode with parts of the module or of memory missing: the refusal when the scene cannot
// be built, and a scene that goes on without what it could not get.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "tests/reliability/failing_bitmaps.h"
#include "tests/reliability/saver_run.h"
#include "tests/support/temp_config_dir.h"

namespace {

using reliability::ModuleWithout;
using reliability::RunSaver;
using reliability::SaverRun;
using reliability::SaverRunOptions;

// Every window, memory block and graphics object the run made is gone, except the bitmaps that
// the kinds keep for the program's life. The first teardown also frees the scratch contexts that
// the program-wide stage made at program start, so other objects may be fewer than before.
void ExpectNothingLeft(const SaverRun& run) {
  EXPECT_EQ(run.windowsAfter, run.windowsBefore);
  EXPECT_LE(run.gdiAfter - run.bitmapsAfter, run.gdiBefore - run.bitmapsBefore);
  EXPECT_EQ(run.globalAfter, run.globalBefore);
}

// Pixels of the screen that are not black.
int LitPixels() {
  const platform::Surface& screen = platform::headless::Screen();
  int lit = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) lit += (screen.pixels[y * screen.pitch + x] & 0xFFFFFF) != 0;
  }
  return lit;
}

TEST(StartupFaults, WithoutAPaletteTheSaverRefusesWithItsMessageAndLeavesNothing) {
  test_support::TempConfigDir config;
  ModuleWithout module(
      [](const auto& e) { return reliability::OfType(e, "DIB") && reliability::Named(e, "palette"); });
  ASSERT_EQ(module.Dropped(), 1u);
  std::string shown;
  SaverRunOptions options;
  options.eventAt = 3000;
  options.event = [&] {
    shown = reliability::ActiveWindowTexts();
    platform::headless::PressKey(VK_RETURN);
  };
  SaverRun run = RunSaver(module.Table(), options);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.windowCreated);
  EXPECT_EQ(run.Count("refused"), 1);
  EXPECT_NE(shown.find("Grondel's Marbeck\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Unable to start the screen saver!\n"), std::string::npos) << shown;
  ExpectNothingLeft(run);
  EXPECT_EQ(run.bitmapsAfter, run.bitmapsBefore);
}

// Pictures, the floor and every strip missing: those are simply not drawn, the rest of the
// scene runs as usual.
TEST(StartupFaults, MissingPicturesAndStripsAreLeftOutOfARunningScene) {
  test_support::TempConfigDir config;
  config.Write("control.ini", "[Screen Saver.Grondels Marbeck]\nStrip Delay=5\n");
  ModuleWithout module([](const auto& e) {
    using reliability::Named;
    return reliability::OfType(e, "GIF") || Named(e, "GRONDELL_IMAGE") || Named(e, "GRONDELR_IMAGE") ||
           Named(e, "BOTTOM_IMAGE") || Named(e, "BUBBLE1_MASK") || Named(e, "SQUIDR_IMAGE");
  });
  ASSERT_GE(module.Dropped(), 30u);
  SaverRunOptions options;
  options.sceneMs = 60000;
  SaverRun run = RunSaver(module.Table(), options);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.windowCreated);
  EXPECT_EQ(run.Count("strip"), 0);
  EXPECT_GT(run.Count("enter"), 0);
  EXPECT_EQ(run.Count("scene-end"), 1);
  ExpectNothingLeft(run);
}

// Neither the background nor the composition buffer gets its bitmap: the scene still starts and
// steps, and the window keeps showing what the screen showed before it.
TEST(StartupFaults, OffscreenBuffersThatCannotBeMadeLeaveTheStageRunning) {
  test_support::TempConfigDir config;
  constexpr int kWidth = 640, kHeight = 480;
  reliability::FailingBitmaps failing(std::size_t{kWidth} * kHeight * 4);
  int litDuringScene = -1;
  SaverRunOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.sceneMs = 20000;
  options.eventAt = 15000;
  options.event = [&] { litDuringScene = LitPixels(); };
  SaverRun run = RunSaver(ModuleWithout([](const auto&) { return false; }).Table(), options);
  EXPECT_GE(failing.Refused(), 2);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.windowCreated);
  EXPECT_GT(run.Count("enter"), 0);
  EXPECT_EQ(litDuringScene, 0);
  ExpectNothingLeft(run);
}

}  // namespace
