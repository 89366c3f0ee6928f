// What one scene hands down to its sprites through their stage: the settings it runs with (the
// scales as bounded for its window), the objects of the scene that others reach (the palette,
// the sea floor, the comic), the window's raster capabilities, its clock, and each kind's own
// state, such as the pictures a kind loads once and lends to all its sprites or the comic
// strips' GIF decoder. Nothing of it outlives the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/clock.h"
#include "settings/saver_settings.h"

class SeaFloorSprite;
class ComicSprite;

class SceneContext {
 public:
  SaverSettings settings;
  HPALETTE palette = nullptr;          // the scene's own; the scene's teardown deletes it
  SeaFloorSprite* seaFloor = nullptr;  // belongs to the stage
  ComicSprite* comic = nullptr;        // belongs to the stage; null when comics are off
  // The random generator's state between this scene's turns, where several scenes run side by
  // side (one per monitor) and each draws from a sequence of its own; none where the scene
  // draws from the module's one sequence.
  std::optional<std::uint32_t> randomState;
  WORD rasterCaps = 0;  // the window's RASTERCAPS: whether the strips may shrink

  DWORD Now() const { return timeGetTime(); }

  // The state of the kind that State belongs to in this scene, value-initialised on first use.
  template <class State>
  State& KindState() {
    std::shared_ptr<void>& slot = kinds[std::type_index(typeid(State))];
    if (slot == nullptr) slot = std::make_shared<State>();
    return *static_cast<State*>(slot.get());
  }

  // At the end of the scene, once its sprites are gone: every kind's state goes (with the
  // pictures it holds), and so do the pointers to the scene's sprites.
  void EndScene() {
    kinds.clear();
    seaFloor = nullptr;
    comic = nullptr;
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> kinds;
};
