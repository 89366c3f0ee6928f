// The system icons from the table drawn at build time (platform/prerendered.h).
#include <iterator>

#include "platform/dialog/system_icon_pictures.h"
#include "platform/prerendered.h"

namespace platform {

std::vector<std::uint32_t> SystemIconPixels(LPCSTR id) {
  std::size_t index = 0;
  while (index + 1 < std::size(kSystemIcons) && kSystemIcons[index] != id) ++index;
  const std::uint32_t* pixels = prerendered::IconPixels(index);
  return std::vector<std::uint32_t>(pixels, pixels + kSystemIconSize * kSystemIconSize);
}

}  // namespace platform
