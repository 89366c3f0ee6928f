// The X11 presenter on a real server: a window of its own, frames of a picture put through the
// shared segments, each completion heard (not the wait's limit reached), and the window's
// pixels read back. Prints what failed and exits 1; 0 when all held.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>
#include <vector>

#include "platform/drivers/x11/x11_presenter.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kPitch = kWidth + 7;  // the picture's rows lie apart from the window's

std::uint32_t Expected(int frame, int x, int y) {
  return (x < kWidth / 2 ? 0xFF0000u : static_cast<std::uint32_t>(0x0000FF + ((y & 0xFF) << 8))) ^
         static_cast<std::uint32_t>(frame * 0x010101 + x);
}

int failures = 0;
void Expect(bool held, const char* what) {
  if (held) return;
  std::printf("FAILED: %s\n", what);
  ++failures;
}

void ExpectShown(Display* display, ::Window window, int frame, const char* what) {
  XImage* image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != (Expected(frame, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  Expect(wrong == 0, what);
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
  auto presenter = platform::x11::X11Presenter::Create(display, window);
  Expect(presenter != nullptr, "a presenter on a local server with MIT-SHM");
  if (presenter == nullptr) return 1;
  std::vector<std::uint32_t> picture(static_cast<size_t>(kPitch) * kHeight);
  auto paint = [&](int frame) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) picture[y * kPitch + x] = Expected(frame, x, y) & 0xFFFFFF;
  };
  auto put = [&](std::span<const RECT> rects) {
    return presenter->Put(picture.data(), kPitch, kWidth, kHeight, rects);
  };
  // Rectangles partly outside the screen are clipped; one wholly outside is left out. The
  // frame is larger than a segment starts.
  paint(0);
  const std::array<RECT, 3> first{RECT{-5, -5, kWidth / 2, kHeight + 9},
                                  RECT{kWidth / 2, 0, kWidth + 3, kHeight},
                                  RECT{kWidth + 10, 0, kWidth + 20, 5}};
  Expect(put(first), "a frame put");
  Expect(presenter->Busy(), "busy until the server reports the frame copied");
  Expect(presenter->WaitUntilCopied(5000), "the completion heard");
  Expect(!presenter->Busy(), "not busy once copied");
  ExpectShown(display, window, 0, "the window shows every pixel put");
  // Small frames one after another, the next packed while the last may still be copied, then
  // a frame too large for both segments together, which goes out in turns.
  for (int frame = 1; frame <= 3; ++frame) {
    paint(frame);
    std::vector<RECT> strips;
    for (short y = 0; y < kHeight; y += 10) strips.push_back(RECT{0, y, kWidth, static_cast<short>(y + 10)});
    if (frame == 3) strips.assign(20, RECT{0, 0, kWidth, kHeight});
    Expect(put(strips), "frames put");
  }
  Expect(presenter->WaitUntilCopied(5000), "every completion heard");
  ExpectShown(display, window, 3, "the window shows the last frame");
  // Composed in the presenter's own screen: a large frame is put straight from there and keeps
  // it busy until copied; a small one is packed as before.
  int pitch = 0;
  std::uint32_t* screen = presenter->Screen(kWidth, kHeight, &pitch);
  Expect(screen != nullptr, "a screen-sized segment");
  if (screen == nullptr) return 1;
  for (int frame = 5; frame <= 6; ++frame) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) screen[y * pitch + x] = Expected(frame, x, y) & 0xFFFFFF;
    std::vector<RECT> rects(frame == 5 ? 20 : 1, RECT{0, 0, kWidth, kHeight});
    Expect(presenter->Put(screen, pitch, kWidth, kHeight, rects), "frames put from the screen");
    Expect(presenter->ScreenBusy() == (frame == 5), "the screen busy only while put from");
    Expect(presenter->WaitUntilCopied(5000), "the completion heard");
    ExpectShown(display, window, frame, "the window shows the frame composed in the screen");
  }
  // Nothing to put: nothing to wait for.
  Expect(put(std::array<RECT, 1>{RECT{kWidth, kHeight, kWidth + 5, kHeight + 5}}), "a put of nothing");
  Expect(!presenter->Busy(), "a put of nothing sends nothing");
  presenter.reset();
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  if (failures == 0) std::printf("presenter ok\n");
  return failures == 0 ? 0 : 1;
}
