// A stage of a chosen size on a headless window, with the module's pictures and settings at
// their plain values (speed 50 ms, both scales 100 %, sound off), for the tests of the cast.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/windows.h"
#include "stage/sprite.h"
#include "stage/stage.h"

namespace cast_test {

inline constexpr DWORD kStartClock = 1000;
inline constexpr DWORD kStepInterval = 40;  // the step interval at "Speed" 50

// Starts a fresh headless backend of w x h and opens a visible popup of that size on it.
HWND OpenStageWindow(int w, int h, DWORD clock);

class CastFixture : public ::testing::Test {
 protected:
  explicit CastFixture(int w = 640, int h = 480, DWORD clock = kStartClock);
  ~CastFixture() override;

  // Adds a new sprite of the kind to the stage, which owns it.
  template <class Kind>
  Kind& Add() {
    auto sprite = std::make_unique<Kind>();
    Kind& added = *sprite;
    stage.Add(sprite.release());
    return added;
  }
  // Ends the scene on the stage, which holds no sprites by now, and goes on with the same
  // settings: the kinds load their pictures afresh (at a size scale set since, say).
  void NewScene() {
    ASSERT_EQ(stage.NextSprite(nullptr), nullptr);
    stage.Scene().EndScene();
  }
  HWND window;
  Stage stage;
  SaverSettings& settings;  // the scene's
};

// What the saver window sends when the scene starts.
void Start(Sprite& sprite);
// Moves the clock on by `ms` and steps the sprite, as the tick would.
void StepAfter(Sprite& sprite, DWORD ms = kStepInterval);
void SetClock(DWORD now);

// Seeds the random generator with the first seed whose next `count` values satisfy `wanted`,
// reproducing the generator's sequence; false when none of the first million does.
bool SeedSoThat(int count, const std::function<bool(const int* values)>& wanted);

}  // namespace cast_test
