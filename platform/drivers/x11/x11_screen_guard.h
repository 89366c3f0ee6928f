// Keeps the full-screen saver's window over the whole X screen, whatever a window manager or
// another client does: the window is override-redirect, so no window manager hides, iconifies,
// moves it to another desktop or resizes it on request; what other clients can still do to it
// directly (raise a window over it, resize, move or unmap it, change the screen's size) is
// undone within kGapMs. The keyboard and the pointer are grabbed from the start and held, so
// that no other client and no window manager binding gets a key while the saver runs.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace platform::x11 {

class X11ScreenGuard {
 public:
  struct Bounds {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Bounds&) const = default;
  };

  // `window` is mapped, override-redirect and covers `bounds`. Its focus and crossing events
  // are no longer selected: the grabs hold whatever the focus and the pointer do, and the
  // toolkit would release them on such a change.
  X11ScreenGuard(Display* display, ::Window window, Bounds bounds);
  ~X11ScreenGuard();
  X11ScreenGuard(const X11ScreenGuard&) = delete;
  X11ScreenGuard& operator=(const X11ScreenGuard&) = delete;

  // Takes note of an event read from the connection.
  void Notice(const XEvent& event);
  // Takes the screen and the input back where something took them (`nowMs`: a millisecond
  // clock that may wrap); returns the milliseconds until it wants to be called again, or -1
  // when it holds everything.
  int Act(std::uint32_t nowMs);
  // The area the window is kept at: the screen's, after a change of the screen's size.
  const Bounds& Screen() const { return bounds_; }

 private:
  Bounds MonitorsBox() const;
  bool Topmost() const;
  void TakeInput(std::uint32_t nowMs);

  Display* display_;
  ::Window window_;
  ::Window root_ = 0;
  Bounds bounds_;
  int randrEvents_ = -1;  // the first RandR event code; -1 without the extension
  bool monitorsOffered_ = false;
  bool mapped_ = true;
  bool checkStack_ = true;
  bool checkGeometry_ = true;
  bool keyboard_ = false;  // held
  bool pointer_ = false;
  bool focused_ = false;  // the input focus set since the window was last mapped
  bool acted_ = false;
  std::uint32_t lastAct_ = 0;
  bool refused_ = false;  // another client holds an input the guard wants, since refusedSince_
  std::uint32_t refusedSince_ = 0;
  bool toldHeld_ = false;
  std::vector<XEvent> redirected_;  // keys to put back for the toolkit to read
  // The shortest time between two rounds of taking things back, so that two programs that
  // both want the top do not flood the server.
  static constexpr std::uint32_t kGapMs = 40;
  // How long another client may hold the keyboard or pointer before the guard says so.
  static constexpr std::uint32_t kTellHeldMs = 1000;
};

}  // namespace platform::x11
