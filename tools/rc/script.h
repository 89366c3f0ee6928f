// A compiled resource script: every resource with its type, name and bytes, and every file
// that was read to build it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace rc {

// A type or name: a text (upper case) or, when the text is empty, a number.
struct ResourceName {
  std::string text;
  WORD id = 0;
  bool operator==(const ResourceName&) const = default;
};

struct CompiledResource {
  ResourceName type;
  ResourceName name;
  // Either bytes made by the compiler, or a span of a file that is copied as it is.
  std::vector<BYTE> bytes;
  std::string file;
  std::size_t offset = 0;
  std::size_t size = 0;
  std::string origin;  // "script:line", for messages
};

struct Script {
  std::vector<CompiledResource> resources;
  std::vector<std::string> dependencies;
};

// Reads the script and everything it includes. Files named in a script are looked for in
// the including script's folder, then in each of searchDirs. Throws ScriptError.
Script CompileScript(const std::string& path, const std::vector<std::string>& searchDirs);

}  // namespace rc
