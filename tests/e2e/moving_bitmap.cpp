// A full-screen window that moves a bitmap across a plain background on a timer, stops after
// a fixed number of steps and prints "ready", and closes on any key. Run with --headless it
// writes the final screen to --screenshot FILE and closes itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/backend.h"
#include "platform/headless/headless.h"
#include "platform/windows.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 128);
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kStartX = 100;
constexpr int kY = 200;
constexpr int kStep = 16;
// 20 steps of 16 take the sprite's left edge from 100 to 420.
constexpr int kSteps = 20;

HWND window = nullptr;
HDC spriteDC = nullptr;
HBITMAP sprite = nullptr;
HGDIOBJ previousBitmap = nullptr;
int x = kStartX;
int steps = 0;
std::string screenshot;

void FillWith(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The bitmap is made compatible with the screen's DC, not with spriteDC: a new memory DC holds a
// monochrome bitmap, and the sprite would lose its colours.
void MakeSprite() {
  HDC screen = GetDC(nullptr);
  spriteDC = CreateCompatibleDC(screen);
  sprite = CreateCompatibleBitmap(screen, kWidth, kHeight);
  ReleaseDC(nullptr, screen);
  previousBitmap = SelectObject(spriteDC, sprite);
  FillWith(spriteDC, RECT{0, 0, kWidth, kHeight}, RGB(255, 0, 0));
  FillWith(spriteDC, RECT{16, 12, 48, 36}, RGB(255, 255, 0));
}

void DrawSprite(HDC dc) {
  BitBlt(dc, x, kY, kWidth, kHeight, spriteDC, 0, 0, SRCCOPY);
}

void CALLBACK Step(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer message queued before KillTimer can still arrive; without this check the sprite would
  // move once more and the result be printed again.
  if (steps == kSteps) return;
  HDC dc = GetDC(window);
  // Clears the old place while x still holds it. The new place covers all but its first 16
  // columns, which would otherwise stay behind as a trail.
  FillWith(dc, RECT{static_cast<std::int16_t>(x), kY, static_cast<std::int16_t>(x + kWidth), kY + kHeight},
           kBackground);
  x += kStep;
  DrawSprite(dc);
  ReleaseDC(window, dc);
  if (++steps < kSteps) return;
  // The timer belongs to no window, so the system chose its id, and this argument is where it is
  // learnt.
  KillTimer(nullptr, id);
  if (!screenshot.empty()) {
    bool saved = platform::headless::SaveScreenshot(screenshot);
    std::printf(saved ? "ready\n" : "screenshot failed\n");
    // Comes after the screenshot because the key reaches WindowProc as WM_KEYDOWN, which destroys
    // the window.
    platform::headless::PressKey(VK_ESCAPE);
  } else {
    std::printf("ready\n");
  }
  // Without --screenshot the program now waits for a key, so a line left in the buffer would keep
  // the reader of a pipe waiting.
  std::fflush(stdout);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      window = hwnd;
      MakeSprite();
      SetTimer(nullptr, 0, 30, Step);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since WM_PAINT fills the whole client area itself.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      FillWith(dc, client, kBackground);
      DrawSprite(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      // A bitmap cannot be deleted while it is selected into a DC, so the first one goes back
      // before the sprite is freed.
      SelectObject(spriteDC, previousBitmap);
      DeleteDC(spriteDC);
      DeleteObject(sprite);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::BackendOptions options;
  std::string error;
  // The loop has no increment: ParseBackendOption is handed i to move on, and --screenshot skips
  // two. A --screenshot with no file after it ends as an unknown option.
  for (int i = 1; i < argc;) {
    if (platform::ParseBackendOption(argc, argv, &i, &options, &error)) {
      if (!error.empty()) {
        std::fprintf(stderr, "e2e_moving_bitmap: %s\n", error.c_str());
        return 2;
      }
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[i + 1];
      i += 2;
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (!platform::InitBackend(options, &error)) {
    std::fprintf(stderr, "e2e_moving_bitmap: %s\n", error.c_str());
    return 2;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = WindowProc;
  wc.lpszClassName = "MovingBitmap";
  RegisterClass(&wc);
  CreateWindowEx(WS_EX_TOPMOST, "MovingBitmap", "", WS_POPUP | WS_VISIBLE, 0, 0,
                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr,
                 nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  platform::ShutdownBackend();
  // GetMessage returned 0 on WM_QUIT, whose wParam is the value given to PostQuitMessage, here 0.
  return static_cast<int>(msg.wParam);
}
