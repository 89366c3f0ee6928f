// What presenting the scene's load costs an X client and its server at the least, for
// comparing the saver with: 14 sprites of 100 x 75 pixels, each moving 3 pixels every 40.8 ms
// over a full-screen background, as many rectangles and pixels a frame as the saver's flush at
// 1920 x 1080. One way of drawing per run:
//
//   client         the composition in the client: each frame copies the background under the
//                  changed rectangles into a shared-memory image, ANDs each sprite's mask and
//                  XORs its image in one pass per row, and presents the rectangles with
//                  XShmPutImage, waiting for the server's completion before writing again.
//   server-rop     the same raster operations in the server: background, images and 1-bit masks
//                  are pixmaps uploaded once; each frame copies the background into a back
//                  pixmap, XCopyPlane of the mask with GXand, XCopyArea of the image with GXxor,
//                  then the rectangles to the window. Pixel-identical to the client's.
//   server-clip    as server-rop, but each sprite is one copy through its mask as clip mask;
//                  identical only for images that are black wherever the mask keeps the
//                  background.
//   server-direct  as server-clip, straight into the window with no back pixmap: the background
//                  is drawn and then the sprite over it, which a viewer of a real screen may
//                  see flicker.
//
//   x11_floor MODE    (runs until killed; DISPLAY names the server)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/pixel_allocator.h"

namespace {

constexpr int kSprites = 14;
constexpr int kWidth = 100;
constexpr int kHeight = 75;
constexpr int kStepPixels = 3;
constexpr double kStepMs = 40.8;

enum class Mode { kClient, kServerRop, kServerClip, kServerDirect };

struct Sprite {
  int x, y, dx;
};

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t BackgroundPixel(int y, int height) {
  return 0x003060u + static_cast<std::uint32_t>(y * 64 / height);
}

// An ellipse filling the sprite's box; outside it the mask keeps the background.
bool Inside(int x, int y) {
  const int cx = x - kWidth / 2, cy = y - kHeight / 2;
  return cx * cx * 9 + cy * cy * 16 < (kWidth / 2) * (kWidth / 2) * 9;
}

std::uint32_t ImagePixel(int x, int y) {
  return Inside(x, y) ? 0xff8000u + static_cast<std::uint32_t>(x) : 0;
}

// Moves every sprite one step, bouncing at the screen's sides; returns each one's changed
// rectangle (its old and new places together) as x, y.
std::array<XRectangle, kSprites> Step(std::array<Sprite, kSprites>& sprites, int screenWidth) {
  std::array<XRectangle, kSprites> changed{};
  for (int i = 0; i < kSprites; ++i) {
    Sprite& s = sprites[i];
    const int old = s.x;
    s.x += s.dx;
    if (s.x < 0 || s.x > screenWidth - kWidth) {
      s.dx = -s.dx;
      s.x += 2 * s.dx;
    }
    changed[i] = {static_cast<short>(std::min(old, s.x)), static_cast<short>(s.y),
                  static_cast<unsigned short>(kWidth + kStepPixels), static_cast<unsigned short>(kHeight)};
  }
  return changed;
}

class Scene {
 public:
  Scene(Display* display, Mode mode) : display_(display), mode_(mode) {
    const int screen = DefaultScreen(display_);
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
    depth_ = DefaultDepth(display_, screen);
    visual_ = DefaultVisual(display_, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, width_, height_, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display_, window_);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    XSetGraphicsExposures(display_, gc_, False);
    for (int i = 0; i < kSprites; ++i)
      sprites_[i] = {(i * 389) % (width_ - kWidth), (i * 211) % (height_ - kHeight),
                     i % 2 ? kStepPixels : -kStepPixels};
    background_.resize(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      std::fill_n(background_.data() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                  BackgroundPixel(y, height_));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        image_[y * kWidth + x] = ImagePixel(x, y);
        mask_[y * kWidth + x] = Inside(x, y) ? 0 : 0xffffffffu;
      }
    if (mode_ == Mode::kClient)
      StartClient();
    else
      StartServer();
    XSync(display_, False);
  }

  ~Scene() {
    if (shm_.shmaddr != nullptr) {
      XShmDetach(display_, &shm_);
      XDestroyImage(shared_);
      shmdt(shm_.shmaddr);
    }
    XCloseDisplay(display_);
  }

  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bool Run() {
    if (mode_ == Mode::kClient && shared_ == nullptr) return false;
    for (double next = NowMs();; next += kStepMs) {
      // One wake-up a frame: the last frame's completion has long arrived by the next one.
      for (double now = NowMs(); now < next; now = NowMs())
        poll(nullptr, 0, static_cast<int>(next - now) + 1);
      while (XPending(display_) > 0) Read();
      while (pending_) Read();
      const auto changed = Step(sprites_, width_);
      if (mode_ == Mode::kClient)
        DrawInClient(changed);
      else
        DrawInServer(changed);
      XFlush(display_);
    }
  }

 private:
  void Read() {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == completion_) pending_ = false;
  }

  void StartClient() {
    shared_ = XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &shm_, width_, height_);
    if (shared_ == nullptr) return;
    shm_.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(shared_->bytes_per_line) * height_, IPC_CREAT | 0600);
    void* memory = shm_.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(shm_.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
      if (shm_.shmid >= 0) shmctl(shm_.shmid, IPC_RMID, nullptr);
      XDestroyImage(shared_);
      shared_ = nullptr;
      return;
    }
    shm_.shmaddr = shared_->data = static_cast<char*>(memory);
    shm_.readOnly = False;
    XShmAttach(display_, &shm_);
    XSync(display_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    completion_ = XShmGetEventBase(display_) + ShmCompletion;
    stride_ = shared_->bytes_per_line / 4;
    for (int y = 0; y < height_; ++y)
      std::memcpy(Row(y), &background_[static_cast<std::size_t>(y) * width_],
                  static_cast<std::size_t>(width_) * 4);
    XShmPutImage(display_, window_, gc_, shared_, 0, 0, 0, 0, width_, height_, True);
    pending_ = true;
  }

  std::uint32_t* Row(int y) {
    return reinterpret_cast<std::uint32_t*>(shared_->data) + static_cast<std::ptrdiff_t>(y) * stride_;
  }

  void DrawInClient(const std::array<XRectangle, kSprites>& changed) {
    for (const XRectangle& r : changed)
      for (int y = r.y; y < r.y + r.height; ++y)
        std::memcpy(Row(y) + r.x, &background_[static_cast<std::size_t>(y) * width_ + r.x],
                    static_cast<std::size_t>(r.width) * 4);
    for (const Sprite& s : sprites_)
      for (int y = 0; y < kHeight; ++y) {
        std::uint32_t* out = Row(s.y + y) + s.x;
        const std::uint32_t* mask = &mask_[y * kWidth];
        const std::uint32_t* image = &image_[y * kWidth];
        for (int x = 0; x < kWidth; ++x) out[x] = (out[x] & mask[x]) ^ image[x];
      }
    for (int i = 0; i < kSprites; ++i) {
      const XRectangle& r = changed[i];
      XShmPutImage(display_, window_, gc_, shared_, r.x, r.y, r.x, r.y, r.width, r.height, i == kSprites - 1);
    }
    pending_ = true;
  }

  // Uploads a picture of `depth` bits, made by `pixel(x, y)`, into a new pixmap.
  template <typename PixelOf>
  Pixmap Upload(int width, int height, int depth, PixelOf pixel) {
    const Pixmap pixmap = XCreatePixmap(display_, window_, width, height, depth);
    XImage* image = XCreateImage(display_, visual_, depth, depth == 1 ? XYBitmap : ZPixmap, 0, nullptr, width,
                                 height, 32, 0);
    std::vector<char> bits(static_cast<std::size_t>(image->bytes_per_line) * height);
    image->data = bits.data();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) XPutPixel(image, x, y, pixel(x, y));
    // A bitmap's 1 bits are drawn in the foreground, which a new GC has as 0.
    XGCValues bitmapColours{};
    bitmapColours.foreground = 1;
    bitmapColours.background = 0;
    const GC gc = XCreateGC(display_, pixmap, depth == 1 ? GCForeground | GCBackground : 0, &bitmapColours);
    XPutImage(display_, pixmap, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(display_, gc);
    image->data = nullptr;
    XDestroyImage(image);
    return pixmap;
  }

  void StartServer() {
    const int h = height_;
    backgroundPixmap_ = Upload(width_, height_, depth_, [h](int, int y) { return BackgroundPixel(y, h); });
    spritePixmap_ = Upload(kWidth, kHeight, depth_, ImagePixel);
    maskPixmap_ = Upload(kWidth, kHeight, 1, [](int x, int y) { return Inside(x, y) ? 0ul : 1ul; });
    const Pixmap shape = Upload(kWidth, kHeight, 1, [](int x, int y) { return Inside(x, y) ? 1ul : 0ul; });
    XGCValues values{};
    values.graphics_exposures = False;
    values.function = GXand;
    values.foreground = ~0ul;
    values.background = 0;
    andGc_ =
        XCreateGC(display_, window_, GCFunction | GCForeground | GCBackground | GCGraphicsExposures, &values);
    values.function = GXxor;
    xorGc_ = XCreateGC(display_, window_, GCFunction | GCGraphicsExposures, &values);
    clipGc_ = XCreateGC(display_, window_, GCGraphicsExposures, &values);
    XSetClipMask(display_, clipGc_, shape);
    target_ = window_;
    if (mode_ != Mode::kServerDirect) {
      target_ = XCreatePixmap(display_, window_, width_, height_, depth_);
      XCopyArea(display_, backgroundPixmap_, target_, gc_, 0, 0, width_, height_, 0, 0);
    }
    XCopyArea(display_, backgroundPixmap_, window_, gc_, 0, 0, width_, height_, 0, 0);
  }

  void DrawInServer(const std::array<XRectangle, kSprites>& changed) {
    for (const XRectangle& r : changed)
      XCopyArea(display_, backgroundPixmap_, target_, gc_, r.x, r.y, r.width, r.height, r.x, r.y);
    for (const Sprite& s : sprites_) {
      if (mode_ == Mode::kServerRop) {
        XCopyPlane(display_, maskPixmap_, target_, andGc_, 0, 0, kWidth, kHeight, s.x, s.y, 1);
        XCopyArea(display_, spritePixmap_, target_, xorGc_, 0, 0, kWidth, kHeight, s.x, s.y);
      } else {
        XSetClipOrigin(display_, clipGc_, s.x, s.y);
        XCopyArea(display_, spritePixmap_, target_, clipGc_, 0, 0, kWidth, kHeight, s.x, s.y);
      }
    }
    if (target_ != window_)
      for (const XRectangle& r : changed)
        XCopyArea(display_, target_, window_, gc_, r.x, r.y, r.width, r.height, r.x, r.y);
  }

  Display* display_;
  Mode mode_;
  int width_ = 0, height_ = 0, depth_ = 0;
  Visual* visual_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr, andGc_ = nullptr, xorGc_ = nullptr, clipGc_ = nullptr;
  std::array<Sprite, kSprites> sprites_{};
  // Kept as the saver keeps its background, advised to huge pages: each row of a changed
  // rectangle lies in a page of its own otherwise.
  std::vector<std::uint32_t, platform::PixelAllocator<std::uint32_t, 64>> background_;
  std::array<std::uint32_t, kWidth * kHeight> image_{}, mask_{};
  XShmSegmentInfo shm_{};
  XImage* shared_ = nullptr;
  int stride_ = 0;
  int completion_ = -1;
  bool pending_ = false;
  Pixmap backgroundPixmap_ = 0, spritePixmap_ = 0, maskPixmap_ = 0;
  Drawable target_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc == 2 ? argv[1] : "";
  Mode mode;
  if (name == "client")
    mode = Mode::kClient;
  else if (name == "server-rop")
    mode = Mode::kServerRop;
  else if (name == "server-clip")
    mode = Mode::kServerClip;
  else if (name == "server-direct")
    mode = Mode::kServerDirect;
  else {
    std::fprintf(stderr, "usage: x11_floor client|server-rop|server-clip|server-direct\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_floor: cannot open the display\n");
    return 1;
  }
  Scene scene(display, mode);
  if (!scene.Run()) {
    std::fprintf(stderr, "x11_floor: no shared memory image\n");
    return 1;
  }
}
