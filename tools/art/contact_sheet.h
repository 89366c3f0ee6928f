// A sheet with every picture, frame by frame and in both directions, on the sea colour, for
// looking the art over.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace art {

struct SheetEntry {
  PictureSpec spec;
  Indexed left;
  Indexed right;  // empty for pictures without directions
};

bool WriteContactSheet(const std::string& path, const std::vector<SheetEntry>& entries);

}  // namespace art
