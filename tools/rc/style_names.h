// The named constants a script may use in styles and ids: the platform's own window, dialog
// and control styles and dialog command ids, so a script can ask only for what the platform
// has.
#pragma once

#include <optional>
#include <string>

namespace rc {

std::optional<long> StyleConstant(const std::string& name);

}  // namespace rc
