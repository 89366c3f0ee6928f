// Checks that a picture matches its table entry before it is written.
#pragma once

#include <string>

#include "picture.h"

namespace art {

// The table: black first, distinct colours, no more than the depth holds; frames divide the height.
bool ValidateSpec(const PictureSpec& spec, std::string& problem);
// Every frame of the rendered picture covers some of the background.
bool CheckFrames(const PictureSpec& spec, const Indexed& picture, std::string& problem);

}  // namespace art
