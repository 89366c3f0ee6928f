// The handle table behind global memory, shared with the resource loader: a loaded resource
// is a global handle over the module's read-only data.
#pragma once

#include <cstddef>

#include "platform/wintypes.h"

namespace platform::kernel {

HGLOBAL NewResourceHandle(const BYTE* data, std::size_t size);
// True when the handle is a live loaded resource (FreeResource accepts only those).
bool IsResourceHandle(HGLOBAL handle);

}  // namespace platform::kernel
