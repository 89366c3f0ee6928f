// Lays the X screen out as two monitors side by side, left and right halves (or, given
// LEFT_WIDTH and RIGHT_HEIGHT, a left one that wide and a right one of the rest, that high,
// at the top), replacing those of an earlier run, and holds them until it is ended by a
// signal. Prints "ready" once the server lists them.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct MonitorFree {
  void operator()(XRRMonitorInfo* m) const { XRRFreeMonitors(m); }
};

bool AddMonitor(Display* display, Window root, const char* name, int x, int width, int height,
                RROutput output) {
  std::unique_ptr<XRRMonitorInfo, MonitorFree> monitor(XRRAllocateMonitor(display, output != None ? 1 : 0));
  if (!monitor) return false;
  monitor->name = XInternAtom(display, name, False);
  monitor->x = x;
  monitor->y = 0;
  monitor->width = width;
  monitor->height = height;
  monitor->mwidth = width * 254 / 960;  // 96 dots an inch
  monitor->mheight = height * 254 / 960;
  if (output != None) monitor->outputs[0] = output;
  XRRSetMonitor(display, root, monitor.get());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "split_monitors: cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  // The left monitor takes the screen's one output, which removes the server's own monitor
  // that covers the whole screen.
  RROutput output = None;
  if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root)) {
    if (resources->noutput > 0) output = resources->outputs[0];
    XRRFreeScreenResources(resources);
  }
  const int left = argc == 3 ? std::atoi(argv[1]) : width / 2;
  const int rightHeight = argc == 3 ? std::atoi(argv[2]) : height;
  if (left <= 0 || left >= width || rightHeight <= 0 || rightHeight > height) {
    std::fprintf(stderr, "usage: split_monitors [LEFT_WIDTH RIGHT_HEIGHT]\n");
    return 2;
  }
  // A server that does not reset keeps the monitors of an earlier run of this helper; one of
  // them already gone is no error.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  for (const char* name : {"LEFT", "RIGHT"}) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom != None) XRRDeleteMonitor(display, root, atom);
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!AddMonitor(display, root, "LEFT", 0, left, height, output) ||
      !AddMonitor(display, root, "RIGHT", left, width - left, rightHeight, None)) {
    return 1;
  }
  XSync(display, False);
  int count = 0;
  std::unique_ptr<XRRMonitorInfo, MonitorFree> listed(XRRGetMonitors(display, root, False, &count));
  if (count != 2) {
    std::fprintf(stderr, "split_monitors: the server lists %d monitors\n", count);
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) pause();
}
