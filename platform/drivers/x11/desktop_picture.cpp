#include "platform/drivers/x11/desktop_picture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::x11 {

namespace {

// Set by the error handler while a picture is read; Xlib's handler has no user data. A pixmap
// freed or a window destroyed meanwhile only means there is no picture.
bool readFailed = false;

int OnReadError(Display*, XErrorEvent*) {
  readFailed = true;
  return 0;
}

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct ImageDestroyer {
  void operator()(XImage* i) const { XDestroyImage(i); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroyer>;

// One colour channel of a true-colour pixel, widened or narrowed to eight bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  auto value = static_cast<std::uint32_t>((pixel & mask) >> shift);
  return bits >= 8 ? value >> (bits - 8) : (value << (8 - bits)) | (value >> std::max(0, 2 * bits - 8));
}

// Copies the image into the picture at (toX, toY).
void CopyImage(const XImage& image, Picture* picture, int toX, int toY) {
  const bool plain = image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
                     image.blue_mask == 0xFF && image.byte_order == LSBFirst;
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* to = picture->pixels.data() + static_cast<size_t>(toY + y) * picture->width + toX;
    if (plain) {
      std::memcpy(to, image.data + static_cast<size_t>(y) * image.bytes_per_line,
                  sizeof(std::uint32_t) * image.width);
      for (int x = 0; x < image.width; ++x) to[x] &= 0xFFFFFF;
      continue;
    }
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(const_cast<XImage*>(&image), x, y);
      to[x] = Channel(pixel, image.red_mask) << 16 | Channel(pixel, image.green_mask) << 8 |
              Channel(pixel, image.blue_mask);
    }
  }
}

// Reads the part of `drawable` (of size drawableW x drawableH) under the rectangle
// (x, y, width, height) into a picture of that rectangle's size.
Picture Read(Display* display, Drawable drawable, int drawableW, int drawableH, int x, int y, int width,
             int height) {
  Visual* visual = DefaultVisual(display, DefaultScreen(display));
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(visual);
  int count = 0;
  XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  const bool trueColour = info != nullptr && count > 0 && info->c_class == TrueColor;
  if (info != nullptr) XFree(info);
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, drawableW), bottom = std::min(y + height, drawableH);
  if (!trueColour || width <= 0 || height <= 0 || right <= left || bottom <= top) return {};

  readFailed = false;
  XErrorHandler previous = XSetErrorHandler(OnReadError);
  ImagePtr image(XGetImage(display, drawable, left, top, static_cast<unsigned>(right - left),
                           static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap));
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!image || readFailed) return {};
  // A pixmap has no visual, so the X server names no colour masks for its image: its pixels
  // are the screen's (a pixmap of the root's depth), laid out as the default visual says.
  if (image->red_mask == 0 && image->green_mask == 0 && image->blue_mask == 0) {
    image->red_mask = visual->red_mask;
    image->green_mask = visual->green_mask;
    image->blue_mask = visual->blue_mask;
  }
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  CopyImage(*image, &picture, left - x, top - y);
  return picture;
}

}  // namespace

Picture ReadRootPicture(int x, int y, int width, int height) {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return {};
  Screen* screen = DefaultScreenOfDisplay(display.get());
  return Read(display.get(), RootWindowOfScreen(screen), WidthOfScreen(screen), HeightOfScreen(screen), x, y,
              width, height);
}

Picture ReadOfferedScreenshot(unsigned long window) {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return {};
  Display* d = display.get();
  readFailed = false;
  XErrorHandler previous = XSetErrorHandler(OnReadError);
  Pixmap pixmap = None;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(d, "_SCREENSAVER_SCREENSHOT", True);
  if (property != None && XGetWindowProperty(d, window, property, 0, 1, False, XA_PIXMAP, &type, &format,
                                             &count, &after, &data) == Success) {
    if (type == XA_PIXMAP && format == 32 && count == 1)
      pixmap = static_cast<Pixmap>(*reinterpret_cast<long*>(data));
  }
  if (data != nullptr) XFree(data);
  // The screenshot covers the screen; the window's part of it lies at the window's place on the root.
  XWindowAttributes attributes{};
  int rootX = 0, rootY = 0;
  Window child = None;
  Window root = None;
  int px = 0, py = 0;
  unsigned int pw = 0, ph = 0, border = 0, depth = 0;
  const bool placed = pixmap != None && XGetWindowAttributes(d, window, &attributes) != 0 &&
                      XTranslateCoordinates(d, window, attributes.root, 0, 0, &rootX, &rootY, &child) != 0 &&
                      XGetGeometry(d, pixmap, &root, &px, &py, &pw, &ph, &border, &depth) != 0;
  XSync(d, False);
  XSetErrorHandler(previous);
  if (!placed || readFailed) return {};
  return Read(d, pixmap, static_cast<int>(pw), static_cast<int>(ph), rootX, rootY, attributes.width,
              attributes.height);
}

}  // namespace platform::x11
