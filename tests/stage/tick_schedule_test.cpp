// Ticks that come only when something can be due: the whole scene on the virtual clock, run
// through the message loop once with a sprite that wants every tick (so that the timer never
// skips one) and once without, from the same seed. The skipped ticks must have been ticks at
// which nothing happened: every sprite's places and frames, the comic's and the sea floor's
// states and the gurgle's timing change at the same times in both runs, and the pictures end
// identical.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cast/gurgle.h"
#include "media/comic.h"
#include "media/gif_decoder.h"
#include "media/sea_floor.h"
#include "platform/headless/headless.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/cast_assembly.h"
#include "settings/saver_settings.h"
#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace {

// Last on the stage: after every tick's steps it writes down what changed since the last one.
class Recorder : public Sprite {
 public:
  explicit Recorder(bool everyTick) : everyTick(everyTick) {}

  DWORD MillisecondsToStep(DWORD /*now*/) const override { return everyTick ? 0 : kNeverDue; }

  void Step() override {
    ++ticks;
    const DWORD now = timeGetTime();
    int index = 0;
    for (Sprite* s = NextOnStage(nullptr); s != nullptr; s = NextOnStage(s), ++index) {
      long nextGurgle = 0;
      if (auto* gurgle = dynamic_cast<GurgleSprite*>(s)) nextGurgle = static_cast<long>(gurgle->nextGurgle);
      char line[160];
      std::snprintf(line, sizeof line, "%d: %d %d %d %d %d %ld", index, s->bounds.left, s->bounds.top,
                    s->currentFrame, s->showCount, s->width, nextGurgle);
      if (index >= static_cast<int>(last.size())) last.resize(static_cast<std::size_t>(index) + 1);
      if (last[static_cast<std::size_t>(index)] == line) continue;
      last[static_cast<std::size_t>(index)] = line;
      log.push_back(std::to_string(now) + " " + line);
    }
    char states[64];
    std::snprintf(states, sizeof states, "comic %d %d floor %d", Scene().comic->state,
                  Scene().comic->stripNumber, Scene().seaFloor->state);
    if (states != lastStates) {
      lastStates = states;
      log.push_back(std::to_string(now) + " " + states);
    }
  }

  bool everyTick;
  int ticks = 0;
  std::vector<std::string> log;
  std::vector<std::string> last;
  std::string lastStates;
};

struct SceneRun {
  std::vector<std::string> log;
  int ticks = 0;
  std::vector<COLORREF> picture;
};

struct Case {
  const char* name;
  WORD speed;
  WORD stripDelay;
  WORD clearScreen;
  DWORD seconds;
};

SceneRun RunScene(const Case& c, bool everyTick) {
  test_support::TempConfigDir config;  // no profile: every setting at its default
  constexpr DWORD kStart = 5000;
  platform::headless::Start(320, 240, kStart);
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  SaverSettings profile;
  profile.init();
  profile.sound = 0;
  profile.speed = c.speed;
  profile.stripDelay = c.stripDelay;
  profile.clearScreen = c.clearScreen;
  HWND window = stage_test::CreateTestWindow(320, 240);
  Stage stage;
  EXPECT_EQ(AssembleCast(window, profile, stage), 1);
  auto* recorder = new Recorder(everyTick);
  stage.Add(recorder);
  stage.Attach(window, stage.Scene().palette);
  EXPECT_EQ(StartCast(stage), 0);
  stage.StartTicking();
  platform::headless::RunFor(c.seconds * 1000);

  SceneRun run{recorder->log, recorder->ticks, {}};
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) run.picture.push_back(GetPixel(stage.CompositionDC(), x, y));
  }
  const std::string shot = std::string("tick_schedule_") + c.name + (everyTick ? "_every_tick" : "_when_due");
  EXPECT_TRUE(platform::headless::SaveScreenshot(shot + ".png"));
  EndCast(stage);
  DestroyWindow(window);
  return run;
}

TEST(TickSchedule, SkipsOnlyTicksAtWhichNothingHappens) {
  const Case cases[] = {
      {"default", 50, 5, 0, 30},
      // Step intervals and strip deadlines that fall between the 10 ms ticks.
      {"odd_speed", 37, 2, 1, 30},
      {"speed_just_past_a_tick", 42, 3, 0, 20},
      {"fastest", 5, 1, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SceneRun every = RunScene(c, true);
    const SceneRun due = RunScene(c, false);
    ASSERT_FALSE(every.log.empty());
    EXPECT_EQ(every.log, due.log);
    EXPECT_TRUE(every.picture == due.picture);
    EXPECT_EQ(every.ticks, static_cast<int>(c.seconds) * 100);
    if (c.speed > 20) {
      EXPECT_LT(due.ticks, every.ticks / 2);
    }
  }
}

}  // namespace
