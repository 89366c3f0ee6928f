// The stage composes only the pieces of each merged rectangle that a change touched; the
// frames must be those of composing every merged rectangle whole. The heaviest cast the dialog
// allows, with a strip painted and the screen not cleared, is where the two differ most.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/crt.h"
#include "platform/gdi_access.h"
#include "platform/headless/headless.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/cast_assembly.h"
#include "settings/saver_settings.h"
#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// A hash of every pixel the window shows after each tick of a seeded scene.
std::vector<std::uint64_t> Frames(bool whole, WORD clearScreen) {
  constexpr DWORD kStart = 1000;
  platform::headless::Start(kWidth, kHeight, kStart);
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  SaverSettings profile;
  profile.init();
  profile.sound = 0;
  profile.stripDelay = 1;
  profile.clearScreen = clearScreen;
  for (WORD SaverSettings::*count :
       {&SaverSettings::bubbles, &SaverSettings::blowfish, &SaverSettings::swordfish, &SaverSettings::fish,
        &SaverSettings::squid, &SaverSettings::hunters, &SaverSettings::prey})
    profile.*count = 99;
  crt::SetRandomState(4242);
  HWND window = stage_test::CreateTestWindow(kWidth, kHeight);
  Stage stage;
  stage.SetComposing(whole ? Stage::Composing::kWhole : Stage::Composing::kPieces);
  EXPECT_EQ(AssembleCast(window, profile, stage), 1);
  stage.Attach(window, stage.Scene().palette);
  EXPECT_EQ(StartCast(stage), 0);
  stage.StartTicking();

  std::vector<std::uint64_t> frames;
  for (DWORD now = kStart + 10; now <= kStart + 4000; now += 10) {
    platform::headless::SetClock(now);
    Stage::OnTick(nullptr, WM_TIMER, Stage::kTimerId, now);
    const platform::gdi::RasterTarget shown(stage.CompositionDC());
    std::uint64_t hash = 14695981039346656037u;
    for (int y = 0; y < shown.height(); ++y) {
      const std::uint32_t* row = shown.Row(y).Rgb();
      for (int x = 0; x < shown.width(); ++x) hash = (hash ^ row[x]) * 1099511628211u;
    }
    frames.push_back(hash);
  }
  EndCast(stage);
  DestroyWindow(window);
  return frames;
}

TEST(ComposedPieces, EveryFrameOfTheHeaviestCastEqualsComposingWholeRectangles) {
  test_support::TempConfigDir config;
  for (WORD clearScreen : {1, 0}) {
    SCOPED_TRACE(clearScreen ? "clear screen" : "screen not cleared");
    const std::vector<std::uint64_t> whole = Frames(true, clearScreen);
    const std::vector<std::uint64_t> pieces = Frames(false, clearScreen);
    ASSERT_EQ(whole.size(), pieces.size());
    for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(whole[i], pieces[i]) << "tick " << i + 1;
    // The frames move: the comparison is of a scene, not of one picture.
    EXPECT_NE(whole.front(), whole.back());
  }
}

}  // namespace
