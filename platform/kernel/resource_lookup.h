// Lookup of a module's resources, shared by the loaders of strings, bitmaps and icons.
#pragma once

#include <span>

#include "platform/kernel/resource_table.h"

namespace platform::kernel {

// The resource's bytes; an empty span when the module or the resource does not exist.
std::span<const BYTE> FindResourceData(HINSTANCE instance, LPCSTR name, LPCSTR type);

}  // namespace platform::kernel
