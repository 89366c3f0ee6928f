// The whole default scene, built through the saver window as saver mode builds it, on the
// headless screen and its virtual clock: the CPU time of one second of scene (100 ticks of
// steps, merging, composing and copying to the window). Beside it the same scene with the
// whole stage recomposed and copied on every tick, and the limit: a memcpy of exactly the
// bytes the stage changed over one scene second, row by row between two screen buffers.
// One screen size per run: bench_scene --size 3840x2160.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/crt.h"
#include "platform/headless/headless.h"
#include "platform/identity.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "shell/scene_modes.h"
#include "stage/sprite.h"
#include "stage/stage.h"

namespace {

constexpr DWORD kTickMs = Stage::kTickMilliseconds;
constexpr int kTicksPerSecond = 1000 / kTickMs;
// Sprites enter from beyond the edges over the first seconds; measure the scene in full swing.
constexpr int kWarmUpSeconds = 20;

// An empty configuration folder, so that the scene has the default cast.
class EmptyConfig {
 public:
  EmptyConfig() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scenebench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    platform::SetProgramIdentity(
        {.name = "marbeck", .configVariable = "MARBECK_CONFIG_DIR", .windowTitle = ""});
    ::setenv("MARBECK_CONFIG_DIR", path.c_str(), 1);
  }
  ~EmptyConfig() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

 private:
  std::string path;
};

// The saver window with its scene on a fresh headless screen of the given size.
class Scene {
 public:
  Scene(int width, int height) : width(width), height(height) {
    static EmptyConfig config;
    platform::headless::Start(width, height, 0);
    platform::SetSeedOverride(1);
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    SetSceneHooks(SceneDefaultProc(SceneMode::kSaver), nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.hInstance = moduleInstance;
    wc.lpszClassName = "SceneBench";
    RegisterClass(&wc);  // already there for the second scene
    window = CreateWindowEx(WS_EX_TOPMOST, "SceneBench", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                            nullptr, nullptr, moduleInstance, nullptr);
    for (int i = 0; i < kWarmUpSeconds * kTicksPerSecond; ++i) Tick(false, nullptr);
  }
  ~Scene() {
    if (window != nullptr) DestroyWindow(window);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bool Ok() const { return window != nullptr && saverStage.Running(); }

  // One tick as the stage's timer runs it; `changed` collects the merged rectangles that the
  // flush then composes and copies.
  void Tick(bool fullRedraw, std::vector<RECT>* changed) {
    platform::headless::AdvanceClock(kTickMs);
    for (Sprite* s = saverStage.NextSprite(nullptr); s != nullptr; s = saverStage.NextSprite(s)) s->Step();
    if (fullRedraw) saverStage.Invalidate(nullptr);
    if (changed != nullptr) {
      saverStage.MergeDirty();
      changed->insert(changed->end(), saverStage.Dirty()->begin(), saverStage.Dirty()->end());
    }
    saverStage.Flush();
  }

  const int width;
  const int height;

 private:
  HWND window = nullptr;
};

// The stage and the saver window are the program's own, and a stage serves one scene in its
// life: one size per run.
std::unique_ptr<Scene> scene;

std::int64_t Bytes(const std::vector<RECT>& rects) {
  std::int64_t sum = 0;
  for (const RECT& r : rects) sum += std::int64_t{r.right - r.left} * (r.bottom - r.top) * 4;
  return sum;
}

void Report(benchmark::State& state, std::int64_t bytes, std::int64_t rects) {
  state.counters["changed_MB"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kAvgIterations);
  state.counters["rects"] =
      benchmark::Counter(static_cast<double>(rects), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(bytes);
}

// One second of scene per iteration.
void SceneSecond(benchmark::State& state, bool fullRedraw) {
  if (!scene->Ok()) {
    state.SkipWithError("the scene did not start");
    return;
  }
  std::vector<RECT> changed;
  std::int64_t bytes = 0, rects = 0;
  for (auto _ : state) {
    for (int i = 0; i < kTicksPerSecond; ++i) scene->Tick(fullRedraw, &changed);
    state.PauseTiming();
    bytes += Bytes(changed);
    rects += static_cast<std::int64_t>(changed.size());
    changed.clear();
    state.ResumeTiming();
  }
  Report(state, bytes, rects);
}

// The limit: the rectangles of 30 recorded scene seconds, one second's worth per iteration,
// copied row by row from one screen buffer to another.
void MemcpyChangedSecond(benchmark::State& state) {
  if (!scene->Ok()) {
    state.SkipWithError("the scene did not start");
    return;
  }
  std::vector<std::vector<RECT>> seconds(30);
  for (std::vector<RECT>& second : seconds) {
    for (int i = 0; i < kTicksPerSecond; ++i) scene->Tick(false, &second);
  }
  const auto pixels = static_cast<std::size_t>(scene->width) * static_cast<std::size_t>(scene->height);
  std::vector<std::uint32_t> from(pixels, 0x204060), to(pixels);
  std::int64_t bytes = 0, rects = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::vector<RECT>& second = seconds[next++ % seconds.size()];
    for (const RECT& r : second) {
      for (int y = r.top; y < r.bottom; ++y) {
        const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(scene->width) +
                        static_cast<std::size_t>(r.left);
        std::memcpy(&to[at], &from[at], static_cast<std::size_t>(r.right - r.left) * 4);
      }
    }
    benchmark::ClobberMemory();
    bytes += Bytes(second);
    rects += static_cast<std::int64_t>(second.size());
  }
  Report(state, bytes, rects);
}

}  // namespace

// --size WxH chooses the screen (1920x1080 unless given); the rest is Google Benchmark's.
int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    } else {
      args.push_back(argv[i]);
    }
  }
  // A fixed count of scene seconds keeps the runs of the changing scene comparable.
  const std::string size = "/" + std::to_string(width) + "x" + std::to_string(height);
  benchmark::RegisterBenchmark(("BM_SceneSecond" + size).c_str(), SceneSecond, false)
      ->Iterations(60)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_MemcpyChangedSecond" + size).c_str(), MemcpyChangedSecond)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_SceneSecondFullRedraw" + size).c_str(), SceneSecond, true)
      ->Iterations(10)
      ->Unit(benchmark::kMillisecond);

  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  scene = std::make_unique<Scene>(width, height);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Before the window system's own program-wide objects go.
  scene.reset();
  return 0;
}
