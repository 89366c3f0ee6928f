// Presenting on an X11 window through one MIT-SHM image that is also the memory the screen is
// composed in: each frame sends the changed rectangles and asks for a completion event
// instead of waiting for a round trip, and the memory is not written again before the server
// has copied it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/wintypes.h"

namespace platform::x11 {

class X11Presenter {
 public:
  // Null when the server offers no MIT-SHM, cannot attach a segment of this process (a remote
  // display) or the window's visual does not hold pixels as 0x00RRGGBB.
  static std::unique_ptr<X11Presenter> Create(Display* display, ::Window window, int width, int height);
  X11Presenter(Display* display, ::Window window) : display_(display), window_(window) {}
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Rows of 0x00RRGGBB, Pitch() pixels apart.
  std::uint32_t* Pixels() const { return reinterpret_cast<std::uint32_t*>(image_->data); }
  int Pitch() const { return image_->bytes_per_line / 4; }
  int Width() const { return image_->width; }
  int Height() const { return image_->height; }

  // Sends the rectangles (clipped to the image) and flushes; the memory is busy until the
  // server reports the last one copied.
  void Put(std::span<const RECT> rects);
  // Whether a put was sent that the server has not reported copied.
  bool Busy() const { return pending_ > 0; }
  // Takes note of an event read from the connection; true when it was this image's completion.
  bool Completed(const XEvent& event);
  // Waits until the server has copied every put, reading only the completion events; gives up
  // after `limitMs` (a window destroyed under the put never reports one) and returns false.
  bool WaitUntilCopied(int limitMs);
  // Forgets outstanding puts whose completion can no longer come.
  void Abandon() { pending_ = 0; }

 private:
  static Bool IsCompletion(Display*, XEvent* event, XPointer self);

  Display* display_;
  ::Window window_;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
  int completionType_ = 0;
  int pending_ = 0;
};

}  // namespace platform::x11
