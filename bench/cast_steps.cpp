// One tick's steps of the first half of the default cast (three bubbles, Grondel, Drubble,
// Pimsy, Wobbin, two fish, two squid and the gurgle) with every sprite due, without the
// composition that follows them: the cost the cast adds to each tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cast/bubble.h"
#include "cast/drubble.h"
#include "cast/fish.h"
#include "cast/grondel.h"
#include "cast/gurgle.h"
#include "cast/pimsy.h"
#include "cast/squid.h"
#include "cast/wobbin.h"
#include "platform/crt.h"
#include "platform/headless/headless.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "stage/stage.h"

namespace {

template <class Kind>
Sprite* Add(Stage& stage) {
  auto sprite = std::make_unique<Kind>();
  Sprite* added = sprite.get();
  stage.Add(sprite.release());
  return added;
}

void CastStepsPerTick(benchmark::State& state) {
  platform::headless::Start(1024, 768, 0);
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "CastBench";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "CastBench", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                               nullptr, nullptr);
  crt::srand(7);
  Stage stage;
  stage.Scene().settings.speed = 0;  // every sprite steps at every tick
  stage.Attach(window, nullptr);
  Add<GurgleSprite>(stage);
  for (int i = 0; i < 3; ++i) Add<BubbleSprite>(stage);
  Add<GrondelSprite>(stage);
  Add<DrubbleSprite>(stage);
  Add<PimsySprite>(stage);
  Add<WobbinSprite>(stage);
  for (int i = 0; i < 2; ++i) Add<FishSprite>(stage);
  for (int i = 0; i < 2; ++i) Add<SquidSprite>(stage);
  stage.Broadcast(NotifyReset, 0, nullptr);
  std::int16_t failures = 0;
  stage.Broadcast(NotifyStart, 0, &failures);

  for (auto _ : state) {
    platform::headless::AdvanceClock(10);
    for (Sprite* s = stage.NextSprite(nullptr); s != nullptr; s = stage.NextSprite(s)) s->Step();
    // What the flush would do with the marks, without composing them.
    stage.ClearDirty();
  }
  stage.Broadcast(NotifyRelease, 0, nullptr);
  stage.Shutdown();
  DestroyWindow(window);
}
BENCHMARK(CastStepsPerTick);

}  // namespace
