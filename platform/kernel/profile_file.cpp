/*
 * Builds the full path of a profile file from environment variables and holds the one reason
 * string that the profile calls share. ResolvePath neither checks the disk nor touches that
 * string, so its callers set it when no path comes back. LastProfileError returns a pointer into
 * the string, which a later SetLastError can invalidate.
 */
#include "platform/kernel/profile_file.h"

#include <cstdlib>

#include "platform/identity.h"
#include "platform/kernel.h"

namespace platform::profile {
namespace {

std::string lastError;

}  // namespace

std::optional<std::string> ResolvePath(const char* fileName) {
  if (fileName == nullptr || *fileName == 0) return std::nullopt;
  std::string name = fileName;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  std::string folder;
  const ProgramIdentity& program = CurrentProgramIdentity();
  const char* configDir =
      program.configVariable.empty() ? nullptr : std::getenv(program.configVariable.c_str());
  const char* xdgHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // The program's own variable names the folder itself; the other two get the program's name
  // appended, so an empty name rules them out.
  if (configDir != nullptr && *configDir != 0) {
    folder = configDir;
  } else if (program.name.empty()) {
    return std::nullopt;
  } else if (xdgHome != nullptr && xdgHome[0] == '/') {  // a relative one is to be ignored
    folder = std::string(xdgHome) + "/" + program.name;
  } else if (home != nullptr && *home != 0) {
    folder = std::string(home) + "/.config/" + program.name;
  } else {
    return std::nullopt;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/" + name;
}

void SetLastError(std::string reason) {
  lastError = std::move(reason);
}

}  // namespace platform::profile

const char* platform::LastProfileError() {
  return platform::profile::lastError.c_str();
}
