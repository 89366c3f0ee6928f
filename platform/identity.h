// What the platform knows of the program it runs: handed in once at start-up, before the
// first window, profile call or message.
#pragma once

#include <string>

namespace platform {

struct ProgramIdentity {
  // The program's short name: the start of the messages the platform prints ("name: ...")
  // and the configuration folder's name, $XDG_CONFIG_HOME/name or ~/.config/name.
  std::string name;
  // An environment variable that names the configuration folder outright.
  std::string configVariable;
  // The title of the program's window on a desktop.
  std::string windowTitle;
};

// Until it is set, the program has no configuration folder (profile files cannot be found)
// and its windows no title.
void SetProgramIdentity(ProgramIdentity identity);
const ProgramIdentity& CurrentProgramIdentity();

}  // namespace platform
