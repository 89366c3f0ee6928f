#include "platform/drivers/x11/x11_presenter.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>

namespace platform::x11 {
namespace {

// A segment starts at 256 KiB, about twice a busy frame of the scene at 1080p, and grows to
// what a frame needs up to 4 MiB, so that both together stay below one 1080p screen; a
// larger frame (a whole screen, the heaviest cast) goes out in turns of the two segments.
constexpr std::size_t kFirstPixels = std::size_t{1} << 16;
constexpr std::size_t kMostPixels = std::size_t{1} << 20;
// How long a wait for a segment's copy lasts before the put is taken as lost (a window
// destroyed under it never reports one).
constexpr int kCopyLimitMs = 1000;

// The part of r inside a window of width x height, in out; false when nothing is.
bool InWindow(const RECT& r, int width, int height, RECT* out) {
  *out = RECT{std::max<std::int16_t>(r.left, 0), std::max<std::int16_t>(r.top, 0),
              static_cast<std::int16_t>(std::min<int>(r.right, width)),
              static_cast<std::int16_t>(std::min<int>(r.bottom, height))};
  return out->right > out->left && out->bottom > out->top;
}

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

std::unique_ptr<X11Presenter> X11Presenter::Create(Display* display, ::Window window) {
  if (display == nullptr || !XShmQueryExtension(display)) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
  // SDL may give its window a DirectColor visual, whose pixels have the same layout; its
  // colormap is the window's business, as with SDL's own surface.
  Visual* visual = attributes.visual;
  if (attributes.depth != 24 || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return nullptr;
  auto p = std::make_unique<X11Presenter>(display, window);
  p->visual_ = visual;
  for (int i = 0; i < 2; ++i)
    if (!p->Attach(p->segments_[i], kFirstPixels)) return nullptr;
  p->gc_ = XCreateGC(display, window, 0, nullptr);
  p->completionType_ = XShmGetEventBase(display) + ShmCompletion;
  return p;
}

X11Presenter::~X11Presenter() {
  WaitUntilCopied(100);
  const bool attached =
      std::any_of(segments_.begin(), segments_.end(), [](const Segment& s) { return s.attached; });
  for (Segment& s : segments_) Release(s);
  if (attached) XSync(display_, False);
  if (gc_ != nullptr) XFreeGC(display_, gc_);
}

bool X11Presenter::Attach(Segment& s, std::size_t pixels) {
  // The image only describes the segment's format; each put sets it to the rectangle sent.
  s.image = XShmCreateImage(display_, visual_, 24, ZPixmap, nullptr, &s.info, 1, 1);
  if (s.image == nullptr || s.image->bits_per_pixel != 32 || s.image->byte_order != LSBFirst) return false;
  s.info.shmid = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
  if (s.info.shmid < 0) return false;
  void* memory = shmat(s.info.shmid, nullptr, 0);
  // Marked for removal at once: the segment goes away with the last process detached, even
  // when this one ends without tidying up.
  shmctl(s.info.shmid, IPC_RMID, nullptr);
  if (memory == reinterpret_cast<void*>(-1)) return false;
  s.info.shmaddr = s.image->data = static_cast<char*>(memory);
  s.info.readOnly = True;
  // The server refuses the segment when it runs on another machine: ask, and hear the answer.
  XSync(display_, False);
  attachFailed = false;
  XErrorHandler previous = XSetErrorHandler(OnAttachError);
  const bool sent = XShmAttach(display_, &s.info) != 0;
  XSync(display_, False);
  XSetErrorHandler(previous);
  if (!sent || attachFailed) return false;
  s.attached = true;
  s.capacity = pixels;
  return true;
}

void X11Presenter::Release(Segment& s) {
  if (s.attached) XShmDetach(display_, &s.info);
  if (s.image != nullptr) {
    s.image->data = nullptr;  // the segment's memory, not Xlib's
    XDestroyImage(s.image);
  }
  if (s.info.shmaddr != nullptr) shmdt(s.info.shmaddr);
  s = Segment{};
}

bool X11Presenter::Prepare(Segment& s, std::size_t pixels) {
  if (s.pending) WaitFor(static_cast<int>(&s - segments_.data()), kCopyLimitMs);
  pixels = std::min(pixels, kMostPixels);
  if (s.capacity >= pixels) return true;
  Release(s);
  return Attach(s, std::min(std::bit_ceil(pixels), kMostPixels));
}

std::uint32_t* X11Presenter::Screen(int width, int height, int* pitch) {
  Segment& s = segments_[kScreen];
  if (s.pending) WaitFor(kScreen, kCopyLimitMs);
  Release(s);
  if (width <= 0 || height <= 0 || !Attach(s, static_cast<std::size_t>(width) * height)) {
    Release(s);
    return nullptr;
  }
  s.image->width = width;
  s.image->height = height;
  s.image->bytes_per_line = width * 4;
  *pitch = width;
  return reinterpret_cast<std::uint32_t*>(s.info.shmaddr);
}

void X11Presenter::PutFromScreen(std::span<const RECT> rects, int width, int height) {
  RECT in;
  const RECT* last = nullptr;
  for (const RECT& r : rects)
    if (InWindow(r, width, height, &in)) last = &r;
  Segment& s = segments_[kScreen];
  for (const RECT& r : rects) {
    if (!InWindow(r, width, height, &in)) continue;
    XShmPutImage(display_, window_, gc_, s.image, in.left, in.top, in.left, in.top,
                 static_cast<unsigned>(in.right - in.left), static_cast<unsigned>(in.bottom - in.top),
                 &r == last ? True : False);
  }
  s.pending = true;
  XFlush(display_);
}

bool X11Presenter::Put(const std::uint32_t* pixels, int pitch, int width, int height,
                       std::span<const RECT> rects) {
  RECT in;
  std::size_t left = 0;
  for (const RECT& r : rects) {
    if (InWindow(r, width, height, &in))
      left += static_cast<std::size_t>(in.right - in.left) * (in.bottom - in.top);
  }
  if (left == 0) return true;
  const Segment& screen = segments_[kScreen];
  if (left > kMostPixels && screen.attached &&
      pixels == reinterpret_cast<std::uint32_t*>(screen.info.shmaddr) && width <= screen.image->width &&
      height <= screen.image->height) {
    PutFromScreen(rects, width, height);
    return true;
  }
  Segment* s = &segments_[next_];
  if (!Prepare(*s, left)) return false;
  std::size_t used = 0;
  pieces_.clear();
  // Sends what the current segment holds, the last put asking for the completion.
  auto send = [&] {
    for (const Piece& p : pieces_) {
      s->image->data = s->info.shmaddr + p.offset * 4;
      s->image->width = p.width;
      s->image->height = p.height;
      s->image->bytes_per_line = p.width * 4;
      XShmPutImage(display_, window_, gc_, s->image, 0, 0, p.x, p.y, static_cast<unsigned>(p.width),
                   static_cast<unsigned>(p.height), &p == &pieces_.back() ? True : False);
    }
    s->pending = true;
    left -= used;
    next_ = 1 - next_;
  };
  for (const RECT& r : rects) {
    if (!InWindow(r, width, height, &in)) continue;
    const int x = in.left, w = in.right - in.left, bottom = in.bottom;
    int y = in.top;
    while (y < bottom) {
      int rows = static_cast<int>(std::min<std::size_t>(bottom - y, (s->capacity - used) / w));
      if (rows == 0) {
        send();
        s = &segments_[next_];
        if (!Prepare(*s, left)) return false;
        used = 0;
        pieces_.clear();
        continue;
      }
      auto* to = reinterpret_cast<std::uint32_t*>(s->info.shmaddr) + used;
      const std::uint32_t* from = pixels + static_cast<std::size_t>(y) * pitch + x;
      for (int row = 0; row < rows; ++row)
        std::memcpy(to + static_cast<std::size_t>(row) * w, from + static_cast<std::size_t>(row) * pitch,
                    sizeof *to * w);
      pieces_.push_back(Piece{used, x, y, w, rows});
      used += static_cast<std::size_t>(rows) * w;
      y += rows;
    }
  }
  send();
  XFlush(display_);
  return true;
}

int X11Presenter::SegmentOf(const XEvent& event) const {
  if (event.type != completionType_) return -1;
  const auto& done = reinterpret_cast<const XShmCompletionEvent&>(event);
  if (done.drawable != window_) return -1;
  for (int i = 0; i < static_cast<int>(segments_.size()); ++i)
    if (segments_[i].attached && done.shmseg == segments_[i].info.shmseg) return i;
  return -1;
}

bool X11Presenter::Completed(const XEvent& event) {
  const int i = SegmentOf(event);
  if (i < 0) return false;
  segments_[i].pending = false;
  return true;
}

Bool X11Presenter::IsCompletion(Display*, XEvent* event, XPointer self) {
  return reinterpret_cast<const X11Presenter*>(self)->SegmentOf(*event) >= 0;
}

bool X11Presenter::WaitFor(int segment, int limitMs) {
  auto waiting = [&] { return segment < 0 ? Busy() : segments_[segment].pending; };
  const long start = MonotonicMs();
  XEvent event;
  while (waiting()) {
    // Takes completions already read or waiting on the connection, leaving every other event
    // queued for SDL.
    if (XCheckIfEvent(display_, &event, IsCompletion, reinterpret_cast<XPointer>(this))) {
      Completed(event);
      continue;
    }
    const long rest = limitMs - (MonotonicMs() - start);
    if (rest <= 0) {
      Abandon();
      return false;
    }
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(rest));
  }
  return true;
}

}  // namespace platform::x11
