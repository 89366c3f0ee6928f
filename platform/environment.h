// Reading the environment: the one place that turns an unset variable into an empty value.
#pragma once

#include <cstdlib>
#include <string>

namespace platform {

// The variable's value; empty when it is not set.
inline std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace platform
