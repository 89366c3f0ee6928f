// The shared 256-colour palette: the comic strips' greys, the default sea colour and the
// union of every picture's table, padded to 256 entries.
#pragma once

#include <string>
#include <vector>

#include "colours.h"

namespace art {

// False, with the reason, when the tables need more than 256 colours together.
bool BuildMasterPalette(const std::vector<std::vector<Rgb>>& tables, std::vector<Rgb>& palette,
                        std::string& problem);

}  // namespace art
