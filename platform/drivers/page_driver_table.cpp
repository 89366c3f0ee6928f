// The page's drivers (cmake/Web.cmake): the browser's canvas, and the in-memory screen on the
// virtual clock when asked for by name.
#include "platform/backend/driver_table.h"
#include "platform/drivers/browser/browser_driver.h"
#include "platform/drivers/headless/headless_driver.h"

namespace platform {

std::span<const DriverRow> DriverTable() {
  static constexpr DriverRow kDrivers[] = {
      {"browser", browser::Available, browser::Create},
      {"headless", headless::Available, headless::Create},
  };
  return kDrivers;
}

}  // namespace platform
