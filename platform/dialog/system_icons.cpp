// The system icons, made the first time dialogs are used, and DrawIcon.
#include <vector>

#include "platform/dialog/system_icon_pictures.h"
#include "platform/dialogs.h"
#include "platform/gdi_access.h"
#include "platform/kernel.h"

namespace {

HICON Make(LPCSTR id) {
  std::vector<std::uint32_t> argb = platform::SystemIconPixels(id);
  return platform::CreateIconFromPixels(platform::kSystemIconSize, platform::kSystemIconSize, argb.data());
}

}  // namespace

namespace platform {

void RegisterSystemIcons() {
  static bool done = false;
  if (done) return;
  // Set before the loop, so a further call returns at once and the icons are made a single time.
  done = true;
  for (LPCSTR id : kSystemIcons) RegisterSystemIcon(id, Make(id));
}

}  // namespace platform

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  platform::IconImage image = platform::GetIconImage(icon);
  // A width of zero counts as having no picture to draw.
  if (image.width == 0) return FALSE;
  platform::gdi::RasterTarget target(dc);
  if (!target || target.format() != platform::gdi::PixelFormat::Rgb32) return FALSE;
  const POINT origin = target.origin();
  RECT area{static_cast<std::int16_t>(x + origin.x), static_cast<std::int16_t>(y + origin.y),
            static_cast<std::int16_t>(x + origin.x + image.width),
            static_cast<std::int16_t>(y + origin.y + image.height)};
  target.ForEachSpan(area, [&](const platform::gdi::RowSpan& span) {
    // The source row is counted from the unclipped top of the icon, and the column below from its
    // left, so a span cut by clipping still reads the matching pixels.
    const std::uint32_t* from = &image.pixels[static_cast<size_t>(span.y - area.top) * image.width];
    for (int px = span.left; px < span.right; ++px) {
      std::uint32_t s = from[px - area.left], a = s >> 24;
      if (a == 0) continue;
      std::uint32_t& d = span.Rgb()[px];
      auto mix = [&](int shift) {
        // Weighs icon against background by alpha, with 127 added for rounding: 200 over 100 at
        // alpha 128 gives 38427 / 255 = 150. Alpha 255 gives the icon's value exactly.
        std::uint32_t sc = (s >> shift) & 0xFF, dcv = (d >> shift) & 0xFF;
        return ((sc * a + dcv * (255 - a) + 127) / 255) << shift;
      };
      // The top byte of the destination becomes zero.
      d = mix(16) | mix(8) | mix(0);
    }
  });
  target.Changed(area);
  return TRUE;
}
