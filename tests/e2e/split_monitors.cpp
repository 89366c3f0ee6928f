// Lays the X screen out as two monitors side by side, left and right halves, and holds them
// until it is ended by a signal: the X server forgets the monitors a client made when that
// client disconnects, so they cannot be left behind by a program that exits. Prints "ready"
// once the server lists them.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <unistd.h>

#include <cstdio>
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

int main() {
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
  if (!AddMonitor(display, root, "LEFT", 0, width / 2, height, output) ||
      !AddMonitor(display, root, "RIGHT", width / 2, width - width / 2, height, None)) {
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
