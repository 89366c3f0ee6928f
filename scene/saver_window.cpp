#include "scene/saver_window.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "diagnostics/measuring.h"
#include "diagnostics/trace.h"
#include "platform/crt.h"
#include "resources/module_state.h"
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

// Where the screen spans several monitors, each has a pane of its own with a scene of its own
// (as a screen-saver daemon runs one module per monitor), and the saver window itself, under
// them, keeps only the input. The panes are disabled, so the pointer's messages go to the
// saver window as they would without them.
constexpr const char* kPaneClassName = "MarbeckMonitorScene";
struct Pane {
  HWND window = nullptr;
  std::unique_ptr<Stage> stage;
};
std::vector<Pane> panes;
// The first scene's seed; each other monitor's is derived from it, so that a seeded run is
// repeated exactly on every monitor.
std::uint32_t firstSeed = 0;
constexpr std::uint32_t kSeedStep = 0x9E3779B9u;

Stage* PaneStage(HWND window) {
  for (Pane& pane : panes)
    if (pane.window == window) return pane.stage.get();
  return nullptr;
}

// Builds the scene of monitor `monitor` (0 when the screen is one) on `window`; false when it
// cannot start.
bool BuildScene(HWND window, Stage& stage, int monitor) {
  saverSettings.init();
  if (monitor == 0) {
    firstSeed = crt::RandomState();
  } else {
    crt::SetRandomState(firstSeed + static_cast<std::uint32_t>(monitor) * kSeedStep);
  }
  if (AssembleCast(window, saverSettings, stage) == 0) return false;
  if (monitor == 0) AddMeasuringProbe(stage);
  stage.Attach(window, stage.Scene().palette);
  if (StartCast(stage) > 0) return false;
  const RECT& client = stage.ClientRect();
  if (panes.empty()) {
    Trace("scene-start", {{"width", client.right - client.left}, {"height", client.bottom - client.top}});
  } else {
    Trace("scene-start", {{"width", client.right - client.left},
                          {"height", client.bottom - client.top},
                          {"monitor", monitor}});
    stage.Scene().randomState = crt::RandomState();
  }
  stage.StartTicking();
  return true;
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A pane per monitor over the saver window, each with its scene; false when one refused.
bool BuildMonitorScenes(HWND window, int count) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PaneProc;
  wc.hInstance = moduleInstance;
  wc.lpszClassName = kPaneClassName;
  RegisterClass(&wc);
  panes.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    RECT r{};
    GetMonitorRect(i, &r);
    Pane& pane = panes[static_cast<std::size_t>(i)];
    pane.stage = std::make_unique<Stage>();
    pane.window = CreateWindow(kPaneClassName, "", WS_CHILD | WS_VISIBLE | WS_DISABLED, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, window, nullptr, moduleInstance, nullptr);
    if (pane.window == nullptr || !BuildScene(pane.window, *pane.stage, i)) return false;
  }
  return true;
}

// Builds the scene on the new window; -1 refuses the window, anything else is the default
// procedure's answer to the creation.
LRESULT StartScene(HWND window, WPARAM wParam, LPARAM lParam) {
  // Every resource is loaded through moduleInstance, which start-up has already set.
  HCURSOR previousCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  loadShellStrings();
  const int monitors = GetMonitorCount();
  const bool started =
      monitors > 1 ? BuildMonitorScenes(window, monitors) : BuildScene(window, saverStage, 0);
  if (!started) return RefuseToStart(window, previousCursor);
  SetCursor(previousCursor);
  return sceneDefaultProc(window, WM_CREATE, wParam, lParam);
}

void TearDownScene(Stage& stage) {
  EndCast(stage);
  sndPlaySound(nullptr, 0);
  Trace("scene-end");
}

void PaintScene(HWND window, Stage& stage) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  stage.Paint(dc, paint.rcPaint, true);
  EndPaint(window, &paint);
  measuring::FirstPaint();
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Stage* stage = PaneStage(window);
  switch (message) {
    case WM_DESTROY:
      if (stage != nullptr) TearDownScene(*stage);
      break;
    case WM_PAINT:
      if (stage == nullptr) break;
      PaintScene(window, *stage);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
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
      // The panes, children of this window, are destroyed after it and take their scenes down.
      if (panes.empty()) TearDownScene(saverStage);
      break;
    case WM_NCDESTROY:
      panes.clear();
      break;
    case WM_PAINT:
      if (!panes.empty()) break;
      PaintScene(window, saverStage);
      break;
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
