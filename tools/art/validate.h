// Checks that a picture matches its table entry before it is written.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace art {

// The table: black first, distinct colours, no more than the depth holds; frames divide the height.
bool ValidateSpec(const PictureSpec& spec, std::string& problem);
// Every frame of the rendered picture covers some of the background.
bool CheckFrames(const PictureSpec& spec, const Indexed& picture, std::string& problem);
// No pinholes: no small pocket of transparent pixels, shut in by the figure within its frame,
// where the sea would show through the middle of the drawing as a speck.
// One line for each, empty when there is none.
std::vector<std::string> Pinholes(const PictureSpec& spec, const Indexed& picture);

}  // namespace art
