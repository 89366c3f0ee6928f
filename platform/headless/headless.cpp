/*
 * Lets a caller script a run: set the clock, feed input, pump messages, then look at the screen
 * and the captured sound. Clock, desktop, cursor and sound calls go to the driver found by
 * Backend(), so Start must have made it current; input goes straight to the input functions.
 * RunPending and RunFor then dispatch the resulting messages, and only RunFor waits on the driver
 * so that virtual time moves on. Screen and ScreenPixel read the composed windows without asking
 * for the headless driver.
 */
#include "platform/headless/headless.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/cp1252.h"
#include "platform/backend/key_codes.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/window/internal.h"

namespace platform::headless {

namespace {

// Aborts instead of returning null, so callers can use the reference unchecked.
HeadlessDriver& Backend() {
  auto* backend = dynamic_cast<HeadlessDriver*>(&CurrentBackend());
  if (backend == nullptr) {
    std::fprintf(stderr, "platform::headless used while another backend runs\n");
    std::abort();
  }
  return *backend;
}

void Key(UINT vk, bool down, bool repeat) {
  ScanCode scan = ScanCodeOf(vk);
  input::KeyEvent(input::Key{vk, scan.code, scan.extended, down, repeat});
}

}  // namespace

void Start(int width, int height, DWORD clockStart) {
  BackendOptions options;
  options.driver = "headless";
  options.target.width = width;
  options.target.height = height;
  options.target.clockStart = clockStart;
  std::string error;
  InitBackend(options, &error);
}

void SetDesktop(Picture picture) {
  // Read before the move below, which may leave `picture` without its contents; the size is still
  // needed to mark the covered area dirty.
  const int width = picture.width, height = picture.height;
  Backend().SetDesktop(std::move(picture));
  window::MarkScreenDirty(window::MakeRect(0, 0, width, height));
}

void SetClock(DWORD now) {
  Backend().SetClock(now);
}
void AdvanceClock(DWORD ms) {
  Backend().SetClock(Backend().Now() + ms);
}
void At(DWORD time, std::function<void()> event) {
  Backend().At(time, std::move(event));
}

void KeyDown(UINT virtualKey, bool repeat) {
  Key(virtualKey, true, repeat);
}
void KeyUp(UINT virtualKey) {
  Key(virtualKey, false, false);
}
void PressKey(UINT virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

void TypeText(const std::string& utf8) {
  // Each code page byte becomes one character event. The cast to BYTE keeps bytes from 0x80 up
  // from turning negative where char is signed: é is 0xE9, or 233, not -23.
  for (char c : Utf8ToCp1252(utf8)) input::CharEvent(static_cast<BYTE>(c));
}

void MoveMouse(int x, int y) {
  input::MouseMove(x, y);
}
void ButtonDown(input::Button button, int x, int y, int clicks) {
  input::MouseButton(button, true, x, y, clicks);
}
void ButtonUp(input::Button button, int x, int y) {
  input::MouseButton(button, false, x, y, 1);
}
void Click(input::Button button, int x, int y) {
  ButtonDown(button, x, y);
  ButtonUp(button, x, y);
}
void SetAppActive(bool active) {
  input::AppActivation(active);
}
void RequestClose() {
  input::CloseRequest();
}

int RunPending() {
  int count = 0;
  MSG msg;
  // A window that never validates its paint would keep this going; a bound keeps tests finite.
  while (count < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessage has already removed the quit message, so it is posted again for the outer
      // loop; it is not counted.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++count;
  }
  return count;
}

bool RunFor(DWORD ms) {
  HeadlessDriver& backend = Backend();
  DWORD end = backend.Now() + ms;
  for (;;) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    // The signed difference stays right when the clock wraps: end 5 and now 0xFFFFFFFB leave 10.
    // It also means an `ms` of 0x80000000 or more reads as already over.
    auto left = static_cast<std::int32_t>(end - backend.Now());
    if (left <= 0) return true;
    // Reached only with the queue drained; waits for the next timer or the end of the period,
    // whichever is nearer.
    backend.Wait(std::min(window::MillisecondsToNextTimer(), static_cast<DWORD>(left)));
  }
}

PointerShape Cursor() {
  return Backend().Cursor();
}

const Surface& Screen() {
  return window::ComposedScreen();
}

COLORREF ScreenPixel(int x, int y) {
  const Surface& s = Screen();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  std::uint32_t p = s.pixels[y * s.pitch + x];
  // Screen pixels are 0x00RRGGBB while COLORREF has red lowest: 0x00112233 comes back as
  // 0x00332211.
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

const std::vector<CapturedSound>& CapturedAudio() {
  return Backend().SoundOutput().Log();
}

void ForgetCapturedAudio() {
  Backend().SoundOutput().Forget();
}

}  // namespace platform::headless
