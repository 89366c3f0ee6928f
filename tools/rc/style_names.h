// The named constants a script may use in styles and ids, with their Windows values.
#pragma once

#include <optional>
#include <string>

namespace rc {

std::optional<long> StyleConstant(const std::string& name);

}  // namespace rc
