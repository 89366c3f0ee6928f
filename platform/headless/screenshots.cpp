// Pictures of the in-memory screen as PNG files, through Cairo.
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/window/internal.h"

namespace platform::headless {

namespace {

// Passed through Cairo as the write closure, since Cairo's status alone does not say why a write
// failed.
struct PngFile {
  std::FILE* file;
  int error = 0;  // errno of the first write that failed
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<PngFile*>(closure);
  if (std::fwrite(data, 1, length, out->file) == length) return CAIRO_STATUS_SUCCESS;
  // Only the first errno is kept, so a later failure cannot hide the cause.
  if (out->error == 0) out->error = errno;
  return CAIRO_STATUS_WRITE_ERROR;
}

// `pitch` counts pixels between rows, not bytes, and may exceed `width`, which lets a caller pass
// a part of a larger picture.
bool WritePng(const std::uint32_t* pixels, int width, int height, int pitch, const std::string& path,
              std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (width <= 0 || height <= 0) {
    *error = "nothing is shown";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // A surface that could not be made is a valid object in an error state, without pixels.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_data(surface) == nullptr) {
    *error = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(surface);
  auto* data = cairo_image_surface_get_data(surface);
  // Unlike `pitch`, the stride is in bytes and chosen by Cairo, so rows are addressed from the
  // byte pointer.
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) row[x] = pixels[static_cast<size_t>(y) * pitch + x] & 0xFFFFFF;
  }
  cairo_surface_mark_dirty(surface);
  PngFile out{std::fopen(path.c_str(), "wb")};
  if (out.file == nullptr) {
    *error = std::strerror(errno);
    cairo_surface_destroy(surface);
    return false;
  }
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, WriteToFile, &out);
  cairo_surface_destroy(surface);
  // Buffered bytes may fail to reach the disk only now, after Cairo has reported success, so both
  // flush and close are checked.
  if (std::fflush(out.file) != 0 && out.error == 0) out.error = errno;
  if (std::fclose(out.file) != 0 && out.error == 0) out.error = errno;
  // Cairo's own failures are told in its words. A failed write is told by the saved errno, or as
  // EIO when none was set.
  if (status != CAIRO_STATUS_SUCCESS && status != CAIRO_STATUS_WRITE_ERROR) {
    *error = cairo_status_to_string(status);
    return false;
  }
  if (status != CAIRO_STATUS_SUCCESS || out.error != 0) {
    *error = std::strerror(out.error != 0 ? out.error : EIO);
    return false;
  }
  return true;
}

}  // namespace

bool SaveScreenshot(const std::string& pngPath, std::string* error) {
  const Surface& s = Screen();
  return WritePng(s.pixels, s.width, s.height, s.pitch, pngPath, error);
}

bool SaveWindowShot(HWND hwnd, const std::string& pngPath) {
  window::Window* w = window::Find(hwnd);
  if (w == nullptr) return false;
  window::Window* top = window::TopLevelOf(w);
  RECT r = window::WindowInStore(w);
  // The window may reach beyond its top-level window's store; only the part inside has pixels to
  // read.
  r = window::Intersect(r, window::MakeRect(0, 0, top->store->width, top->store->height));
  if (window::IsEmpty(r)) return false;
  const std::uint32_t* origin = top->store->Row(r.top) + r.left;
  // The pitch stays that of the whole store: with a pitch of 640, a window 200 pixels wide still
  // steps 640 pixels from row to row.
  return WritePng(origin, r.right - r.left, r.bottom - r.top, top->store->pitch, pngPath, nullptr);
}

}  // namespace platform::headless
