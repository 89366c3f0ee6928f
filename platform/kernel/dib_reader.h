// Bounds-checked reading of the DIBs inside BITMAP and ICON resources: every offset is checked
// against the resource's size before it is read, so a malformed resource is refused, never
// read past.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/wintypes.h"

namespace platform::kernel {

// A 1-bit DIB as a monochrome device bitmap wants it: rows top-down, padded to 16 bits, bit 1
// white. Colours of the table go to the nearer of black and white.
struct MonoBits {
  int width = 0;
  int height = 0;
  std::vector<BYTE> rows;
};
std::optional<MonoBits> ReadMonochromeDib(std::span<const BYTE> dib);

// An .ico file's image nearest 32 x 32, as 0xAARRGGBB rows top-down (alpha from the image's own
// alpha channel when it has one, else from its AND mask).
struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
std::optional<ArgbImage> ReadIconFile(std::span<const BYTE> file);

}  // namespace platform::kernel
