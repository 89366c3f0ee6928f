// The X11 presenter on a real server: a window of its own, two rectangles of a picture put
// through the shared image, the completion heard (not the wait's limit reached), and the
// window's pixels read back. Prints what failed and exits 1; 0 when all held.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>

#include "platform/drivers/x11/x11_presenter.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

std::uint32_t Expected(int x, int y) {
  return x < kWidth / 2 ? 0xFF0000u : static_cast<std::uint32_t>(0x0000FF + (y << 8));
}

int failures = 0;
void Expect(bool held, const char* what) {
  if (held) return;
  std::printf("FAILED: %s\n", what);
  ++failures;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::printf("no display\n");
    return 1;
  }
  ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, 0, 0);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  for (XEvent e; XNextEvent(display, &e), e.type != MapNotify;) {
  }
  auto presenter = platform::x11::X11Presenter::Create(display, window, kWidth, kHeight);
  Expect(presenter != nullptr, "a presenter on a local server with MIT-SHM");
  if (presenter == nullptr) return 1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) presenter->Pixels()[y * presenter->Pitch() + x] = Expected(x, y);
  // Rectangles partly outside the image are clipped; one wholly outside is left out.
  const std::array<RECT, 3> rects{RECT{-5, -5, kWidth / 2, kHeight + 9},
                                  RECT{kWidth / 2, 0, kWidth + 3, kHeight},
                                  RECT{kWidth + 10, 0, kWidth + 20, 5}};
  presenter->Put(rects);
  Expect(presenter->Busy(), "busy until the server reports the frame copied");
  Expect(presenter->WaitUntilCopied(5000), "the completion heard");
  Expect(!presenter->Busy(), "not busy once copied");
  XImage* image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != Expected(x, y);
  XDestroyImage(image);
  Expect(wrong == 0, "the window shows every pixel put");
  // Nothing to put: nothing to wait for.
  presenter->Put(std::array<RECT, 1>{RECT{kWidth, kHeight, kWidth + 5, kHeight + 5}});
  Expect(!presenter->Busy(), "a put of nothing sends nothing");
  presenter.reset();
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  if (failures == 0) std::printf("presenter ok\n");
  return failures == 0 ? 0 : 1;
}
