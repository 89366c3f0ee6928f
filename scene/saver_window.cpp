#include "scene/saver_window.h"

#include <cstdint>

#include "diagnostics/measuring.h"
#include "diagnostics/trace.h"
#include "media/sea_floor.h"
#include "scene/cast_assembly.h"
#include "settings/saver_settings.h"
#include "settings/shell_strings.h"
#include "stage/measuring_probe.h"
#include "stage/sprite.h"
#include "stage/stage.h"

Stage saverStage;

namespace {

WNDPROC sceneDefaultProc = DefWindowProc;
void (*onSceneEnd)() = nullptr;

constexpr const char* kRefusalText = "Unable to start the screen saver!";

LRESULT RefuseToStart(HWND window, HCURSOR previousCursor) {
  SetCursor(previousCursor);
  Trace("refused");
  MessageBox(window, kRefusalText, saverName, MB_ICONEXCLAMATION);
  return -1;
}

// Builds the scene on the new window; -1 refuses the window, anything else is the default
// procedure's answer to the creation.
LRESULT StartScene(HWND window, WPARAM wParam, LPARAM lParam) {
  // Every resource is loaded through moduleInstance, which start-up has already set.
  HCURSOR previousCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  loadShellStrings();
  saverSettings.init();
  if (AssembleCast(window, saverSettings, saverStage) == 0) return RefuseToStart(window, previousCursor);
  AddMeasuringProbe(saverStage);
  const SceneContext& scene = saverStage.Scene();
  saverStage.Attach(window, scene.palette);
  scene.seaFloor->DrawSeaBackground(scene.settings.clearScreen, scene.settings.seaColor);
  saverStage.Broadcast(NotifyReset, 0, nullptr);
  std::int16_t failures = 0;
  saverStage.Broadcast(NotifyStart, 0, &failures);
  if (failures > 0) return RefuseToStart(window, previousCursor);
  SetCursor(previousCursor);
  const RECT& client = saverStage.ClientRect();
  Trace("scene-start", {{"width", client.right - client.left}, {"height", client.bottom - client.top}});
  saverStage.StartTicking();
  return sceneDefaultProc(window, WM_CREATE, wParam, lParam);
}

void TearDownScene() {
  saverStage.Broadcast(NotifyRelease, 0, nullptr);
  saverStage.Shutdown();
  sndPlaySound(nullptr, 0);
  HPALETTE& palette = saverStage.Scene().palette;
  if (palette != nullptr) {
    DeleteObject(palette);
    palette = nullptr;
  }
  Trace("scene-end");
}

// Selects and realises the scene palette on the window. For another window's palette change
// the window's colours follow the new system palette; before activation a changed palette
// repaints the window from the composition.
UINT RealizeScenePalette(HWND window, UINT message) {
  HPALETTE palette = saverStage.Scene().palette;
  if (palette == nullptr) return 0;
  HDC dc = GetDC(window);
  HPALETTE previous = SelectPalette(dc, palette, FALSE);
  const UINT changed = RealizePalette(dc);
  if (message == WM_PALETTECHANGED) {
    UpdateColors(dc);
  } else if (changed != 0) {
    InvalidateRect(window, nullptr, TRUE);
  }
  SelectPalette(dc, previous, FALSE);
  ReleaseDC(window, dc);
  return changed;
}

}  // namespace

void SetSceneHooks(WNDPROC defaultProc, void (*sceneEnd)()) {
  sceneDefaultProc = defaultProc != nullptr ? defaultProc : DefWindowProc;
  onSceneEnd = sceneEnd;
}

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return StartScene(window, wParam, lParam);
    case WM_CLOSE:
      if (onSceneEnd != nullptr) onSceneEnd();
      break;
    case WM_DESTROY:
      TearDownScene();
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      saverStage.Paint(dc, paint.rcPaint, true);
      EndPaint(window, &paint);
      measuring::FirstPaint();
      break;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_QUERYNEWPALETTE:
      return RealizeScenePalette(window, message);
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) == window) break;
      RealizeScenePalette(window, message);
      return 0;
    default:
      break;
  }
  return sceneDefaultProc(window, message, wParam, lParam);
}
