#include "platform/headless/headless.h"

#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/cp1252.h"
#include "platform/backend/key_codes.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/window/internal.h"

namespace platform::headless {

namespace {

HeadlessDriver& Backend() {
  auto* backend = dynamic_cast<HeadlessDriver*>(&CurrentBackend());
  if (backend == nullptr) {
    std::fprintf(stderr, "platform::headless used while another backend runs\n");
    std::abort();
  }
  return *backend;
}

struct PngFile {
  std::FILE* file;
  int error = 0;  // errno of the first write that failed
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<PngFile*>(closure);
  if (std::fwrite(data, 1, length, out->file) == length) return CAIRO_STATUS_SUCCESS;
  if (out->error == 0) out->error = errno;
  return CAIRO_STATUS_WRITE_ERROR;
}

bool WritePng(const std::uint32_t* pixels, int width, int height, int pitch, const std::string& path,
              std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (width <= 0 || height <= 0) {
    *error = "nothing is shown";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // A surface that could not be made is a valid object in an error state, without pixels.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_data(surface) == nullptr) {
    *error = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);
  auto* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) row[x] = pixels[static_cast<size_t>(y) * pitch + x] & 0xFFFFFF;
  }
  cairo_surface_mark_dirty(surface);
  PngFile out{std::fopen(path.c_str(), "wb")};
  if (out.file == nullptr) {
    *error = std::strerror(errno);
    cairo_surface_destroy(surface);
    return false;
  }
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, WriteToFile, &out);
  cairo_surface_destroy(surface);
  if (std::fflush(out.file) != 0 && out.error == 0) out.error = errno;
  if (std::fclose(out.file) != 0 && out.error == 0) out.error = errno;
  if (status != CAIRO_STATUS_SUCCESS && status != CAIRO_STATUS_WRITE_ERROR) {
    *error = cairo_status_to_string(status);
    return false;
  }
  if (status != CAIRO_STATUS_SUCCESS || out.error != 0) {
    *error = std::strerror(out.error != 0 ? out.error : EIO);
    return false;
  }
  return true;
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
    auto left = static_cast<std::int32_t>(end - backend.Now());
    if (left <= 0) return true;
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
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

bool SaveScreenshot(const std::string& pngPath, std::string* error) {
  const Surface& s = Screen();
  return WritePng(s.pixels, s.width, s.height, s.pitch, pngPath, error);
}

bool SaveWindowShot(HWND hwnd, const std::string& pngPath) {
  window::Window* w = window::Find(hwnd);
  if (w == nullptr) return false;
  window::Window* top = window::TopLevelOf(w);
  RECT r = window::WindowInStore(w);
  r = window::Intersect(r, window::MakeRect(0, 0, top->store->width, top->store->height));
  if (window::IsEmpty(r)) return false;
  const std::uint32_t* origin = top->store->Row(r.top) + r.left;
  return WritePng(origin, r.right - r.left, r.bottom - r.top, top->store->pitch, pngPath, nullptr);
}

const std::vector<CapturedSound>& CapturedAudio() {
  return Backend().SoundOutput().Log();
}

void ForgetCapturedAudio() {
  Backend().SoundOutput().Forget();
}

}  // namespace platform::headless
