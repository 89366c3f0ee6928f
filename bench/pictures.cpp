// Loading the whole cast's pictures: every image and mask converted into the scene palette
// and scaled, as the scene does once at its start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "media/pictures.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "stage/scene_context.h"

namespace {

struct Picture {
  // Base of the resource names; CastNames appends the side letter, then "_image" or "_mask".
  const char* stem;
  // True gives two pictures, one with suffix L and one with R; false gives a single one without a
  // suffix.
  bool directions;
  WORD frames;
};

constexpr Picture kPictures[] = {
    {"grondel", true, 11}, {"drubble", true, 12}, {"pimsy", true, 3},    {"wobbin", true, 3},
    {"blowfish", true, 3}, {"blowup", true, 2},   {"sword", true, 3},    {"squid", true, 3},
    {"hunter", true, 3},   {"eating", true, 7},   {"prey", true, 3},     {"fish1", true, 3},
    {"fish2", true, 3},    {"fish3", true, 3},    {"fish4", true, 3},    {"fish5", true, 3},
    {"fish6", true, 3},    {"bubble1", false, 1}, {"bubble2", false, 1}, {"bottom", false, 1},
    {"coral1", false, 1},  {"coral2", false, 1},
};

struct Name {
  std::string image, mask;
  WORD frames;
};

// Expands the table into 39 image and mask pairs: 17 entries with two sides and 5 with one.
// "grondel" yields grondelL_image, grondelL_mask and the same for R, each with 11 frames.
std::vector<Name> CastNames() {
  std::vector<Name> names;
  for (const Picture& p : kPictures) {
    // The single empty suffix makes the loop run once for a picture without sides.
    for (const char* side :
         p.directions ? std::vector<const char*>{"L", "R"} : std::vector<const char*>{""}) {
      std::string stem = std::string(p.stem) + side;
      names.push_back({stem + "_image", stem + "_mask", p.frames});
    }
  }
  return names;
}

void LoadCast(benchmark::State& state) {
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  SceneContext scene;
  if (!CreateSharedPalette(scene)) {
    state.SkipWithError("no palette resource");
    return;
  }
  // Must be set before the loads below, which read the scene's settings.
  scene.settings.sizeScale = static_cast<WORD>(state.range(0));
  // Built ahead of the loop to keep the string work out of the timing.
  const std::vector<Name> names = CastNames();
  for (auto _ : state) {
    for (const Name& name : names) {
      HBITMAP image = LoadSpriteImage(name.image.c_str(), name.frames, scene);
      HBITMAP mask = LoadSpriteMask(name.mask.c_str(), name.frames, scene);
      if (image == nullptr || mask == nullptr) {
        state.SkipWithError(("missing " + name.image).c_str());
        return;
      }
      // Freed at once so bitmaps don't pile up over the iterations; the time therefore includes
      // the deletion.
      DeleteObject(image);
      DeleteObject(mask);
    }
  }
  // Counts pairs, so 39 means 78 bitmaps per iteration.
  state.counters["pictures"] = static_cast<double>(names.size());
  DeleteObject(scene.palette);
}
BENCHMARK(LoadCast)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
