#include "platform/drivers/x11/x11_presenter.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <ctime>

namespace platform::x11 {
namespace {

bool attachFailed = false;
int OnAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

std::unique_ptr<X11Presenter> X11Presenter::Create(Display* display, ::Window window, int width, int height) {
  if (display == nullptr || width <= 0 || height <= 0 || !XShmQueryExtension(display)) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
  // SDL may give its window a DirectColor visual, whose pixels have the same layout; its
  // colormap is the window's business, as with SDL's own surface.
  const Visual* visual = attributes.visual;
  if (attributes.depth != 24 || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return nullptr;
  auto p = std::make_unique<X11Presenter>(display, window);
  p->image_ = XShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &p->segment_,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (p->image_ == nullptr || p->image_->bits_per_pixel != 32 || p->image_->byte_order != LSBFirst)
    return nullptr;
  p->segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(p->image_->bytes_per_line) * height, IPC_CREAT | 0600);
  if (p->segment_.shmid < 0) return nullptr;
  void* memory = shmat(p->segment_.shmid, nullptr, 0);
  // Marked for removal at once: the segment goes away with the last process detached, even
  // when this one ends without tidying up.
  shmctl(p->segment_.shmid, IPC_RMID, nullptr);
  if (memory == reinterpret_cast<void*>(-1)) return nullptr;
  p->segment_.shmaddr = p->image_->data = static_cast<char*>(memory);
  p->segment_.readOnly = True;
  // The server refuses the segment when it runs on another machine: ask, and hear the answer.
  XSync(display, False);
  attachFailed = false;
  XErrorHandler previous = XSetErrorHandler(OnAttachError);
  const bool sent = XShmAttach(display, &p->segment_) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!sent || attachFailed) return nullptr;
  p->attached_ = true;
  p->gc_ = XCreateGC(display, window, 0, nullptr);
  p->completionType_ = XShmGetEventBase(display) + ShmCompletion;
  return p;
}

X11Presenter::~X11Presenter() {
  if (attached_) {
    WaitUntilCopied(100);
    XShmDetach(display_, &segment_);
    XSync(display_, False);
  }
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  if (image_ != nullptr) {
    image_->data = nullptr;  // the segment's memory, not Xlib's
    XDestroyImage(image_);
  }
  if (segment_.shmaddr != nullptr) shmdt(segment_.shmaddr);
}

void X11Presenter::Put(std::span<const RECT> rects) {
  const RECT* last = nullptr;
  for (const RECT& r : rects) {
    if (std::min<int>(r.right, Width()) > std::max<int>(r.left, 0) &&
        std::min<int>(r.bottom, Height()) > std::max<int>(r.top, 0))
      last = &r;
  }
  if (last == nullptr) return;
  for (const RECT& r : rects) {
    int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
    int right = std::min<int>(r.right, Width()), bottom = std::min<int>(r.bottom, Height());
    if (right <= left || bottom <= top) continue;
    XShmPutImage(display_, window_, gc_, image_, left, top, left, top, static_cast<unsigned>(right - left),
                 static_cast<unsigned>(bottom - top), &r == last ? True : False);
  }
  ++pending_;
  XFlush(display_);
}

bool X11Presenter::Completed(const XEvent& event) {
  if (event.type != completionType_) return false;
  const auto& done = reinterpret_cast<const XShmCompletionEvent&>(event);
  if (done.drawable != window_ || done.shmseg != segment_.shmseg) return false;
  if (pending_ > 0) --pending_;
  return true;
}

Bool X11Presenter::IsCompletion(Display*, XEvent* event, XPointer self) {
  const auto* p = reinterpret_cast<const X11Presenter*>(self);
  const auto& done = reinterpret_cast<const XShmCompletionEvent&>(*event);
  return event->type == p->completionType_ && done.drawable == p->window_ &&
         done.shmseg == p->segment_.shmseg;
}

bool X11Presenter::WaitUntilCopied(int limitMs) {
  const long start = MonotonicMs();
  XEvent event;
  while (pending_ > 0) {
    // Takes completions already read or waiting on the connection, leaving every other event
    // queued for SDL.
    if (XCheckIfEvent(display_, &event, IsCompletion, reinterpret_cast<XPointer>(this))) {
      Completed(event);
      continue;
    }
    const long left = limitMs - (MonotonicMs() - start);
    if (left <= 0) {
      pending_ = 0;
      return false;
    }
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
  return true;
}

}  // namespace platform::x11
