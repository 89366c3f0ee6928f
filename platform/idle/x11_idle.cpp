// The X server's own screen-saver timer through MIT-SCREEN-SAVER. The watcher registers an
// input-only window as the server's external screen saver: when the timer runs out the server
// then maps that window, which shows nothing, instead of blanking the screen, and sends the
// notify event; the saver's own window opens over it. Any input ends the server's saver state
// and the timer starts again, and XResetScreenSaver (players, xdg-screensaver) keeps it from
// running out, as for any screen saver of the X server.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/idle/idle_sources.h"

namespace platform::idle {

namespace {

bool attributesRefused = false;
int NoteRefusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) attributesRefused = true;
  return 0;
}

// Xlib's own handlers end the process when the server goes away; the watcher ends instead
// when Read() reports it, after ending its saver.
int QuietIoError(Display*) {
  return 0;
}
void NoteGone(Display*, void* gone) {
  *static_cast<bool*>(gone) = true;
}

class X11Idle final : public IdleSource {
 public:
  X11Idle(Display* display, int eventBase) : display_(display), eventBase_(eventBase) {
    XSetIOErrorHandler(QuietIoError);
    XSetIOErrorExitHandler(display_, NoteGone, &gone_);
    root_ = DefaultRootWindow(display_);
    XGetScreenSaver(display_, &timeout_, &interval_, &blanking_, &exposures_);
  }

  ~X11Idle() override {
    if (gone_) return;  // the connection cannot be used or closed any more
    if (attributes_) XScreenSaverUnsetAttributes(display_, root_);
    if (setTimeout_) XSetScreenSaver(display_, timeout_, interval_, blanking_, exposures_);
    XCloseDisplay(display_);
  }

  // The server's timer: its own, `seconds` when given, the default when it has none.
  void SetTime(std::optional<std::uint32_t> seconds) {
    seconds_ = seconds.value_or(timeout_ > 0 ? static_cast<std::uint32_t>(timeout_) : kDefaultIdleSeconds);
    if (seconds_ != static_cast<std::uint32_t>(timeout_)) {
      XSetScreenSaver(display_, static_cast<int>(seconds_), interval_, blanking_, exposures_);
      setTimeout_ = true;
    }
  }

  // Without the external window (another program holds it) the server blanks the screen
  // when the time runs out, under the saver's window once that opens; the notice comes all
  // the same.
  void Register() {
    XScreenSaverSelectInput(display_, root_, ScreenSaverNotifyMask);
    XSetWindowAttributes attributes{};
    const int screen = DefaultScreen(display_);
    XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    attributesRefused = false;
    XScreenSaverSetAttributes(display_, root_, 0, 0, static_cast<unsigned>(DisplayWidth(display_, screen)),
                              static_cast<unsigned>(DisplayHeight(display_, screen)), 0, 0, InputOnly,
                              static_cast<Visual*>(CopyFromParent), 0, &attributes);
    XSync(display_, False);
    XSetErrorHandler(previous);
    attributes_ = !attributesRefused;
  }

  int Descriptor() const override { return ConnectionNumber(display_); }

  Event Read() override {
    Event last = Event::kNone;
    while (!gone_ && XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != eventBase_ + ScreenSaverNotify) continue;
      const auto& notice = reinterpret_cast<const XScreenSaverNotifyEvent&>(event);
      if (notice.state == ScreenSaverOn) last = Event::kIdle;
      if (notice.state == ScreenSaverOff) last = Event::kActive;
    }
    return gone_ ? Event::kGone : last;
  }

  std::string Description() const override {
    return "the X server's screen saver, after " + std::to_string(seconds_) + " s";
  }

 private:
  Display* display_;
  int eventBase_;
  Window root_ = 0;
  int timeout_ = 0, interval_ = 0, blanking_ = 0, exposures_ = 0;  // the server's, put back at the end
  std::uint32_t seconds_ = 0;
  bool setTimeout_ = false;
  bool attributes_ = false;
  bool gone_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenX11Idle(std::optional<std::uint32_t> seconds, std::string* error) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    *error = "cannot open the X display";
    return nullptr;
  }
  int eventBase = 0, errorBase = 0;
  if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
    XCloseDisplay(display);
    *error = "the X server has no MIT-SCREEN-SAVER extension, so it tells no program of idle time";
    return nullptr;
  }
  auto source = std::make_unique<X11Idle>(display, eventBase);
  source->SetTime(seconds);
  source->Register();
  return source;
}

}  // namespace platform::idle
