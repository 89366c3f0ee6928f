// Writes a compiled script as C++ source holding the module's resource table, and a
// dependency file naming every file that went into it.
#pragma once

#include <string>

#include "tools/rc/script.h"

namespace rc {

// The table is reached through resources::ModuleResources() (resources/module_resources.h).
// File contents are pulled in by the assembler (.incbin), so large pictures cost no
// compile time; bytes made by the compiler are written as arrays.
std::string TableSource(const Script& script);
std::string DependencyFile(const std::string& output, const Script& script);

}  // namespace rc
