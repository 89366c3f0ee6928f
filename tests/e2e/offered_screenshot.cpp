// A screen-saver daemon's window, for the end-to-end tests: a window over the whole screen
// that carries _SCREENSAVER_SCREENSHOT, a pixmap of the root's depth filled with one colour,
// as a daemon offers its display modules the desktop it covered.
//   offered_screenshot RRGGBB     prints the window's id, then keeps it until stdin closes
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: offered_screenshot RRGGBB\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const auto width = static_cast<unsigned>(DisplayWidth(display, screen));
  const auto height = static_cast<unsigned>(DisplayHeight(display, screen));
  const Window window = XCreateSimpleWindow(display, root, 0, 0, width, height, 0, 0, 0);
  const Pixmap pixmap = XCreatePixmap(display, root, width, height, DefaultDepth(display, screen));
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XSetForeground(display, gc, std::strtoul(argv[1], nullptr, 16));
  XFillRectangle(display, pixmap, gc, 0, 0, width, height);
  const Atom property = XInternAtom(display, "_SCREENSAVER_SCREENSHOT", False);
  XChangeProperty(display, window, property, XA_PIXMAP, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pixmap), 1);
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  char byte;
  while (read(0, &byte, 1) > 0) {
  }
  XFreeGC(display, gc);
  XCloseDisplay(display);
  return 0;
}
