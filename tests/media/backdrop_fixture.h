// A stage on a headless window of a chosen size with the module's resources, its scene's
// settings at their defaults, and the virtual clock: what the sea floor and the comic strips
// paint into.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "media/gif_work_area.h"
#include "platform/gdi_access.h"
#include "platform/headless/headless.h"
#include "platform/windows.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "stage/stage.h"

namespace media_test {

constexpr DWORD kClockStart = 1000000;

class BackdropScene {
 public:
  BackdropScene(int w, int h) {
    platform::headless::Start(1280, 1024, kClockStart);
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "BackdropTestWindow";
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    window = CreateWindowEx(0, "BackdropTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                            nullptr, nullptr);
    stage.Attach(window, nullptr);
    EXPECT_TRUE(SceneGifDecoder(stage.Scene()).Create());
    stage.Scene().rasterCaps = RC_STRETCHBLT;
  }
  BackdropScene(const BackdropScene&) = delete;
  BackdropScene& operator=(const BackdropScene&) = delete;
  ~BackdropScene() {
    stage.Shutdown();
    DestroyWindow(window);
  }

  // Adds a sprite made by the test; the stage owns it from now on.
  template <typename Kind>
  Kind* Add() {
    auto* sprite = new Kind();
    stage.Add(sprite);
    return sprite;
  }

  HDC Background() const { return stage.BackgroundDC(); }
  COLORREF Pixel(int x, int y) const { return GetPixel(stage.BackgroundDC(), x, y); }
  void Fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(Background(), &stage.ClientRect(), brush);
    DeleteObject(brush);
  }

  // Every pixel of the background, row by row.
  std::vector<std::uint32_t> Snapshot() const {
    const platform::gdi::RasterTarget pixels(Background());
    EXPECT_TRUE(pixels);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < pixels.height(); ++y)
      out.insert(out.end(), pixels.Row(y).Rgb(), pixels.Row(y).Rgb() + pixels.width());
    return out;
  }

  HWND window = nullptr;
  Stage stage;
  SaverSettings& settings = stage.Scene().settings;
};

}  // namespace media_test
