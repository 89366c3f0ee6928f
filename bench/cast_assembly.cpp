// Assembling the largest cast that the profile can hold: every count at 65,535, eleven kinds,
// 720,887 sprites with the comic, the sea floor and Gurgle, in the saver window's stage on a
// 1024 x 768 headless screen. Each iteration also takes the cast down again, as the teardown does.
#include <benchmark/benchmark.h>

#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/cast_assembly.h"
#include "settings/saver_settings.h"
#include "stage/stage.h"

namespace {

constexpr WORD kMost = 65535;

HWND SceneWindow() {
  static HWND window = [] {
    platform::headless::Start(1024, 768, 0);
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "AssemblyBench";
    RegisterClass(&wc);
    return CreateWindowEx(0, "AssemblyBench", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                          moduleInstance, nullptr);
  }();
  return window;
}

void BM_AssembleTheLargestCast(benchmark::State& state) {
  HWND window = SceneWindow();
  SaverSettings settings;
  settings.displayComics = 1;
  for (WORD SaverSettings::*count :
       {&SaverSettings::bubbles, &SaverSettings::grondel, &SaverSettings::drubble, &SaverSettings::pimsy,
        &SaverSettings::wobbin, &SaverSettings::blowfish, &SaverSettings::swordfish, &SaverSettings::fish,
        &SaverSettings::squid, &SaverSettings::prey, &SaverSettings::hunters}) {
    settings.*count = kMost;
  }
  for (auto _ : state) {
    Stage stage;
    benchmark::DoNotOptimize(AssembleCast(window, settings, stage));
    stage.Shutdown();
    DeleteObject(stage.Scene().palette);
  }
}
BENCHMARK(BM_AssembleTheLargestCast)->Unit(benchmark::kMillisecond);

}  // namespace
