// What the media tests share: the module's resources registered as the running
// module, a screen to convert pictures for, and small readers of bitmaps.
#pragma once

#include <gtest/gtest.h>

#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "stage/scene_context.h"

namespace media_test {

class ModuleFixture : public ::testing::Test {
 protected:
  void SetUp() override { moduleInstance = platform::RegisterModule(resources::ModuleResources()); }
  SceneContext scene;                        // no palette
  SaverSettings& settings = scene.settings;  // scales at 100
};

inline SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0) return SIZE{-1, -1};
  return SIZE{static_cast<std::int16_t>(info.bmWidth), static_cast<std::int16_t>(info.bmHeight)};
}

inline int BitsPerPixel(HBITMAP bitmap) {
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  return info.bmBitsPixel * info.bmPlanes;
}

// Calls `visit(x, y, colour)` for every pixel of the bitmap.
template <typename Visit>
void ForEachPixel(HBITMAP bitmap, Visit visit) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SIZE size = SizeOf(bitmap);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) visit(x, y, GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace media_test
