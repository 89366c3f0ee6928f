// A module's resources as the platform sees them: a flat table of typed, named byte blocks.
// The program's table is produced by the resource compiler (tools/rc) and registered at start;
// tests register small tables of their own built in memory.
#pragma once

#include <cstddef>

#include "platform/wintypes.h"

namespace platform {

// A type or a name is either a text (matched without regard to case) or, when text is null,
// the number id.
struct ResourceId {
  const char* text = nullptr;
  WORD id = 0;
};

// String resources are stored one per string id (type RT_STRING, name = the string's id), as
// the bytes of the text without a terminating zero. An ICON resource is the whole .ico file
// under RT_GROUP_ICON; a BITMAP resource is a packed DIB (the file header already removed).
struct ResourceEntry {
  ResourceId type;
  ResourceId name;
  const BYTE* data = nullptr;
  std::size_t size = 0;
};

struct ResourceTable {
  const ResourceEntry* entries = nullptr;
  std::size_t count = 0;
};

// Makes the table's resources reachable through the returned instance handle. The table is
// copied; its entries and their data must outlive the registration. Registering the same
// entries again returns the same handle. The first module registered is the one GetModuleHandle and a null
// instance mean.
HINSTANCE RegisterModule(const ResourceTable& table);
void UnregisterModule(HINSTANCE instance);

}  // namespace platform
