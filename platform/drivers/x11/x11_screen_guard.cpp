#include "platform/drivers/x11/x11_screen_guard.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdio>

#include "platform/identity.h"

namespace platform::x11 {
namespace {

// The toolkit answers focus changes and the pointer entering or leaving its window by taking
// or releasing the grabs it thinks it should hold: it never sees them.
constexpr long kUnselected = FocusChangeMask | EnterWindowMask | LeaveWindowMask;

int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// The guard's requests may meet a window that another client just destroyed (its own, whose
// DestroyNotify then ends the saver, or one it looks at) or an input focus that cannot be set
// because the window was unmapped a moment ago: such errors are moot, and the default handler
// would end the process over them. Errors of requests sent before are heard first.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    previous_ = XSetErrorHandler(IgnoreError);
  }
  ~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  Display* display_;
  XErrorHandler previous_ = nullptr;
};

}  // namespace

X11ScreenGuard::X11ScreenGuard(Display* display, ::Window window, Bounds bounds)
    : display_(display), window_(window), bounds_(bounds) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window_, &attributes)) return;
  root_ = attributes.root;
  XSelectInput(display_, window_,
               (attributes.your_event_mask | VisibilityChangeMask | StructureNotifyMask) & ~kUnselected);
  // Windows mapped, raised, moved or restacked over the saver show as changes of the root's
  // children.
  XWindowAttributes rootAttributes;
  if (XGetWindowAttributes(display_, root_, &rootAttributes))
    XSelectInput(display_, root_, rootAttributes.your_event_mask | SubstructureNotifyMask);
  int errors = 0;
  if (XRRQueryExtension(display_, &randrEvents_, &errors)) {
    int major = 0, minor = 0;
    XRRQueryVersion(display_, &major, &minor);
    monitorsOffered_ = major > 1 || (major == 1 && minor >= 5);
    // Output changes stay selected for the toolkit, which follows them too.
    XRRSelectInput(display_, root_,
                   RRScreenChangeNotifyMask | RROutputChangeNotifyMask | RRCrtcChangeNotifyMask);
  } else {
    randrEvents_ = -1;
  }
  // Such events from before are dropped as well, unread.
  XSync(display_, False);
  XEvent dropped;
  while (XCheckWindowEvent(display_, window_, kUnselected, &dropped)) {
  }
}

X11ScreenGuard::~X11ScreenGuard() {
  if (keyboard_) XUngrabKeyboard(display_, CurrentTime);
  if (pointer_) XUngrabPointer(display_, CurrentTime);
  XFlush(display_);
}

void X11ScreenGuard::Notice(const XEvent& event) {
  switch (event.type) {
    case KeyPress:
    case KeyRelease:
      // The focus was elsewhere: the grab reported the key on the root. It goes to the
      // window the toolkit reads, and the focus comes back.
      if (event.xkey.window == root_) {
        XEvent key = event;
        key.xkey.window = window_;
        key.xkey.subwindow = None;
        key.xkey.x = key.xkey.x_root - bounds_.x;
        key.xkey.y = key.xkey.y_root - bounds_.y;
        redirected_.push_back(key);
        focused_ = false;
      }
      break;
    case VisibilityNotify:
      if (event.xvisibility.window == window_ && event.xvisibility.state != VisibilityUnobscured)
        checkStack_ = true;
      break;
    case MapNotify:
      if (event.xmap.window == window_) {
        mapped_ = true;
        focused_ = false;
      }
      checkStack_ = true;
      break;
    case UnmapNotify:
      if (event.xunmap.window == window_) mapped_ = focused_ = false;
      break;
    case ConfigureNotify:
      if (event.xconfigure.window == window_ &&
          Bounds{event.xconfigure.x, event.xconfigure.y, event.xconfigure.width, event.xconfigure.height} !=
              bounds_)
        checkGeometry_ = true;
      checkStack_ = true;  // the stacking order may have changed, of this window or another
      break;
    case CirculateNotify:
    case ReparentNotify:
      checkStack_ = true;
      break;
    default:
      if (randrEvents_ >= 0 && event.type == randrEvents_ + RRScreenChangeNotify) {
        XEvent copy = event;
        XRRUpdateConfiguration(&copy);
        bounds_ = MonitorsBox();
        checkGeometry_ = checkStack_ = true;
      }
      break;
  }
}

int X11ScreenGuard::Act(std::uint32_t nowMs) {
  // Read next, in the order they came.
  for (auto key = redirected_.rbegin(); key != redirected_.rend(); ++key) XPutBackEvent(display_, &*key);
  redirected_.clear();
  if (root_ == 0) return -1;  // the window was gone before the guard began
  if (mapped_ && !checkStack_ && !checkGeometry_ && keyboard_ && pointer_ && focused_) return -1;
  if (acted_ && nowMs - lastAct_ < kGapMs) return static_cast<int>(kGapMs - (nowMs - lastAct_));
  acted_ = true;
  lastAct_ = nowMs;
  ErrorTrap trap(display_);
  if (!mapped_) XMapRaised(display_, window_);
  if (checkGeometry_) {
    XMoveResizeWindow(display_, window_, bounds_.x, bounds_.y, static_cast<unsigned>(bounds_.width),
                      static_cast<unsigned>(bounds_.height));
    checkGeometry_ = false;
  }
  if (checkStack_) {
    if (!Topmost()) XRaiseWindow(display_, window_);
    checkStack_ = false;
    focused_ = false;  // another window may have been activated
  }
  TakeInput(nowMs);
  return mapped_ && keyboard_ && pointer_ ? -1 : static_cast<int>(kGapMs);
}

X11ScreenGuard::Bounds X11ScreenGuard::MonitorsBox() const {
  Bounds box;
  int count = 0;
  if (XRRMonitorInfo* monitors = monitorsOffered_ ? XRRGetMonitors(display_, root_, True, &count) : nullptr) {
    int right = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
      const XRRMonitorInfo& m = monitors[i];
      if (m.width <= 0 || m.height <= 0) continue;
      if (box.width == 0) {
        box = Bounds{m.x, m.y, m.width, m.height};
        right = m.x + m.width;
        bottom = m.y + m.height;
      }
      box.x = std::min(box.x, m.x);
      box.y = std::min(box.y, m.y);
      right = std::max(right, m.x + m.width);
      bottom = std::max(bottom, m.y + m.height);
      box.width = right - box.x;
      box.height = bottom - box.y;
    }
    XRRFreeMonitors(monitors);
  }
  if (box.width > 0 && box.height > 0) return box;
  XWindowAttributes root;
  if (!XGetWindowAttributes(display_, root_, &root)) return bounds_;
  return Bounds{0, 0, root.width, root.height};
}

// Whether the window is the last of the root's children, over every other one.
bool X11ScreenGuard::Topmost() const {
  ::Window rootReturn = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return false;
  const bool top = count > 0 && children[count - 1] == window_;
  if (children != nullptr) XFree(children);
  return top;
}

// The grabs are on the root, which no client can unmap: a grab on the saver's own window
// would end whenever another client unmapped it, and a third could take the keyboard before
// the window is back. The saver's window has the focus, so its keys and buttons reach it as
// usual; keys that the grab reports on the root (the focus moved) are passed on to it.
// A grab that another client holds is tried again at the next round.
void X11ScreenGuard::TakeInput(std::uint32_t nowMs) {
  if (mapped_ && !focused_) {
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    focused_ = true;
  }
  if (!keyboard_)
    keyboard_ =
        XGrabKeyboard(display_, root_, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  if (!pointer_)
    pointer_ = XGrabPointer(display_, root_, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                            GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  if (keyboard_ && pointer_) {
    refused_ = false;
    return;
  }
  if (!refused_) {
    refused_ = true;
    refusedSince_ = nowMs;
  } else if (!toldHeld_ && nowMs - refusedSince_ >= kTellHeldMs) {
    toldHeld_ = true;
    const std::string& program = CurrentProgramIdentity().name;
    std::fprintf(stderr, "%s%sanother X client holds the %s; the saver takes it as soon as it is let go\n",
                 program.c_str(), program.empty() ? "" : ": ", keyboard_ ? "pointer" : "keyboard");
    std::fflush(stderr);
  }
}

}  // namespace platform::x11
