// The drivers the platform can run on, one row each (platform/drivers/driver_table.cpp).
// Adding a driver is one folder under platform/drivers/ and one row.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/backend/driver.h"

namespace platform {

struct DriverRow {
  const char* name;
  // Whether the automatic choice may take this driver for `target` here (its display is
  // offered). A driver asked for by name starts whether or not it is.
  bool (*available)(const DriverTarget& target);
  // Null, with the reason in `error` and its kind in `failure`, when it cannot start.
  std::unique_ptr<Driver> (*create)(const DriverTarget& target, std::string* error, BackendFailure* failure);
};

// In the order of the automatic choice.
std::span<const DriverRow> DriverTable();

// Where a password-protected full-screen saver, on the driver the automatic choice takes
// first, could not keep the screen here: the line it would say at its start; else empty.
std::string ProtectionCannotHold();

}  // namespace platform
