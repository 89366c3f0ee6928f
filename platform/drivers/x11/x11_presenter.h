// Presenting on an X11 window through small MIT-SHM segments: each frame's changed
// rectangles are packed one after another, each row as wide as its rectangle, into a segment
// sized to the frame's damage, and put from there with a completion event asked for instead
// of a round trip. Two segments take turns, so the next frame is packed while the server
// copies the last one, and a segment is not written again before the server has reported it
// copied. Where the screen is composed in the presenter's screen-sized segment (Screen), a
// frame too large for one small segment is put straight from there instead, which spares the
// copy; that memory is then not to be drawn in before the server has copied it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/wintypes.h"

namespace platform::x11 {

class X11Presenter {
 public:
  // Null when the server offers no MIT-SHM, cannot attach a segment of this process (a remote
  // display) or the window's visual does not hold pixels as 0x00RRGGBB.
  static std::unique_ptr<X11Presenter> Create(Display* display, ::Window window);
  X11Presenter(Display* display, ::Window window) : display_(display), window_(window) {}
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Sends the rectangles of `pixels` (rows of 0x00RRGGBB, `pitch` pixels apart, clipped to
  // width x height) and flushes. False when no segment large enough could be had: nothing of
  // the frame may have been sent, and the presenter is of no further use.
  bool Put(const std::uint32_t* pixels, int pitch, int width, int height, std::span<const RECT> rects);
  // Shared memory of the screen's size to compose in (rows of 0x00RRGGBB, `*pitch` pixels
  // apart), replacing the one before; null where none could be had.
  std::uint32_t* Screen(int width, int height, int* pitch);
  // Whether a put was sent that the server has not reported copied.
  bool Busy() const { return segments_[0].pending || segments_[1].pending || ScreenBusy(); }
  // Whether a put from the screen's memory is not reported copied: it must not be drawn in.
  bool ScreenBusy() const { return segments_[kScreen].pending; }
  // Takes note of an event read from the connection; true when it was a segment's completion.
  bool Completed(const XEvent& event);
  // Waits until the server has copied every put, reading only the completion events; gives up
  // after `limitMs` (a window destroyed under the put never reports one) and returns false.
  bool WaitUntilCopied(int limitMs) { return WaitFor(-1, limitMs); }
  bool WaitUntilScreenCopied(int limitMs) { return WaitFor(kScreen, limitMs); }
  // Forgets outstanding puts whose completion can no longer come.
  void Abandon() {
    for (Segment& s : segments_) s.pending = false;
  }

 private:
  struct Segment {
    XShmSegmentInfo info{};
    XImage* image = nullptr;  // describes each packed rectangle in turn
    std::size_t capacity = 0;
    bool attached = false;
    bool pending = false;
  };
  // One rectangle, or the rows of one that fitted, packed at `offset` pixels into a segment.
  struct Piece {
    std::size_t offset;
    int x, y, width, height;
  };

  static Bool IsCompletion(Display*, XEvent* event, XPointer self);
  int SegmentOf(const XEvent& event) const;
  // Waits for one segment (or, with -1, all) to be copied.
  bool WaitFor(int segment, int limitMs);
  // Makes the segment free and at least `pixels` large, or as large as the limit allows.
  bool Prepare(Segment& segment, std::size_t pixels);
  bool Attach(Segment& segment, std::size_t pixels);
  void PutFromScreen(std::span<const RECT> rects, int width, int height);
  void Release(Segment& segment);

  Display* display_;
  ::Window window_;
  Visual* visual_ = nullptr;
  GC gc_ = nullptr;
  int completionType_ = 0;
  static constexpr int kScreen = 2;  // the screen-sized one, after the two small ones
  std::array<Segment, 3> segments_;
  int next_ = 0;               // the segment the next frame starts in
  std::vector<Piece> pieces_;  // what the segment being packed holds
};

}  // namespace platform::x11
