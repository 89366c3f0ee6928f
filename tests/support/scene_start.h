// The scene's start and end as the saver window makes them, for tests that run the whole scene
// on a stage and window of their own.
#pragma once

#include <cstdint>

#include "media/sea_floor.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "settings/saver_settings.h"
#include "stage/stage.h"

namespace scene_test {

// After the cast is assembled and the stage attached: the sea drawn, every sprite reset and
// started, the tick running. Answers how many sprites could not start.
inline std::int16_t StartScene(Stage& stage, const SaverSettings& profile) {
  stage.Scene().seaFloor->DrawSeaBackground(profile.clearScreen, profile.seaColor);
  stage.Broadcast(NotifyReset, 0, nullptr);
  std::int16_t failures = 0;
  stage.Broadcast(NotifyStart, 0, &failures);
  stage.StartTicking();
  return failures;
}

// The sprites told to let go of what they share, the stage shut down, its palette and the
// window destroyed.
inline void EndScene(Stage& stage, HWND window) {
  stage.Broadcast(NotifyRelease, 0, nullptr);
  stage.Shutdown();
  HPALETTE& palette = stage.Scene().palette;
  if (palette != nullptr) DeleteObject(palette);
  palette = nullptr;
  if (window != nullptr) DestroyWindow(window);
}

}  // namespace scene_test
