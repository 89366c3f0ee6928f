// Another X client doing what a window manager, a pager or a careless program may do to the
// saver's window, for the end-to-end tests:
//   window_intruder delete ID      sends WM_DELETE_WINDOW, as a window's close button does
//   window_intruder net-close ID   asks the window manager to close it (_NET_CLOSE_WINDOW)
//   window_intruder cover SECONDS  maps a white window over the whole screen, raises and
//                                  focuses it, and keeps it there for SECONDS
//   window_intruder grab SECONDS   tries to grab the keyboard and the pointer every 20 ms for
//                                  SECONDS; prints "ready" once it tries, then what it got:
//                                  "keyboard grabbed", "pointer grabbed", every key it read
//                                  ("key CODE"), and at the end "refused N" for the tries the
//                                  server turned down
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void SendClientMessage(Display* display, Window to, Window about, Atom type, long data0, long mask) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = data0;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, to, False, mask, &event);
  XSync(display, False);
}

int Cover(Display* display, int seconds) {
  const int screen = DefaultScreen(display);
  Window root = RootWindow(display, screen);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(display, screen);
  Window cover =
      XCreateWindow(display, root, 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen), 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
  XStoreName(display, cover, "intruder");
  XMapRaised(display, cover);
  XSync(display, False);
  usleep(200 * 1000);
  XRaiseWindow(display, cover);
  XSetInputFocus(display, cover, RevertToParent, CurrentTime);
  XSync(display, False);
  std::printf("0x%lx\n", cover);
  std::fflush(stdout);
  sleep(static_cast<unsigned>(seconds));
  XDestroyWindow(display, cover);
  XSync(display, False);
  return 0;
}

int Grab(Display* display, int seconds) {
  Window root = DefaultRootWindow(display);
  bool keyboard = false, pointer = false;
  long refused = 0;
  std::printf("ready\n");
  std::fflush(stdout);
  for (int round = 0; round < seconds * 50; ++round) {
    if (!keyboard) {
      keyboard =
          XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
      if (keyboard) std::printf("keyboard grabbed\n");
      refused += keyboard ? 0 : 1;
    }
    if (!pointer) {
      pointer = XGrabPointer(display, root, False, ButtonPressMask | PointerMotionMask, GrabModeAsync,
                             GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
      if (pointer) std::printf("pointer grabbed\n");
      refused += pointer ? 0 : 1;
    }
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == KeyPress) std::printf("key %u\n", event.xkey.keycode);
    }
    std::fflush(stdout);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 20);
  }
  std::printf("refused %ld\n", refused);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_intruder delete|net-close ID | cover|grab SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_intruder: cannot open the display\n");
    return 1;
  }
  const std::string command = argv[1];
  int result = 0;
  if (command == "cover") {
    result = Cover(display, std::atoi(argv[2]));
  } else if (command == "grab") {
    result = Grab(display, std::atoi(argv[2]));
  } else {
    const Window target = std::strtoul(argv[2], nullptr, 0);
    if (command == "delete") {
      Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
      SendClientMessage(display, target, target, protocols,
                        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)), NoEventMask);
    } else if (command == "net-close") {
      SendClientMessage(display, DefaultRootWindow(display), target,
                        XInternAtom(display, "_NET_CLOSE_WINDOW", False), CurrentTime,
                        SubstructureRedirectMask | SubstructureNotifyMask);
    } else {
      std::fprintf(stderr, "window_intruder: unknown command %s\n", command.c_str());
      result = 2;
    }
  }
  XCloseDisplay(display);
  return result;
}
