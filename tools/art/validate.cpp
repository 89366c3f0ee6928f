/*
 * Checks a table entry, then the rendered picture's frames for blankness and for specks. The first
 * two checks stop at the first failure and explain it in problem, which success leaves untouched;
 * the last gathers a line for each finding. ValidateSpec has to pass before the others run,
 * because they divide by the frame count.
 */
#include "validate.h"

#include <algorithm>

namespace art {

bool ValidateSpec(const PictureSpec& spec, std::string& problem) {
  const auto& c = spec.colours;
  if (c.empty() || !(c[0] == kBlack)) {
    problem = spec.stem + ": the table must begin with black";
  } else if (c.size() > (1u << spec.bitsPerPixel)) {
    problem = spec.stem + ": too many colours for the depth";
  } else if (spec.frames < 1 || spec.height % spec.frames != 0) {
    problem = spec.stem + ": the frames do not divide the height";
  } else {
    // Each colour is compared only with those after it, so black, white, white reports colour 1,
    // the earlier of the pair.
    for (size_t i = 0; i < c.size(); ++i)
      if (std::find(c.begin() + i + 1, c.end(), c[i]) != c.end()) {
        problem = spec.stem + ": colour " + std::to_string(i) + " is in the table twice";
        return false;
      }
    return true;
  }
  return false;
}

bool CheckFrames(const PictureSpec& spec, const Indexed& picture, std::string& problem) {
  const int frameHeight = spec.height / spec.frames;
  for (int f = 0; f < spec.frames; ++f) {
    // Frames are stacked downwards: at 151 wide and 165 high with 3 frames, frame 1 starts at 55 *
    // 151 = 8305.
    auto begin = picture.opaque.begin() + f * frameHeight * spec.width;
    if (std::find(begin, begin + frameHeight * spec.width, 1) == begin + frameHeight * spec.width) {
      problem = spec.stem + ": frame " + std::to_string(f) + " is empty";
      return false;
    }
  }
  return true;
}

std::vector<std::string> Pinholes(const PictureSpec& spec, const Indexed& picture) {
  std::vector<std::string> faults;
  const int frameHeight = spec.height / spec.frames;
  for (int f = 0; f < spec.frames; ++f)
    for (const Pocket& pocket : ShutInPockets(picture, f * frameHeight, frameHeight))
      if (static_cast<int>(pocket.size()) <= kLargestPinhole) {
        // The index counts from the top of the whole picture, so in frame 1 of that size 8460
        // becomes 4, 1.
        const int x = pocket[0] % spec.width, y = pocket[0] / spec.width - f * frameHeight;
        faults.push_back(spec.stem + ": frame " + std::to_string(f) + " has a pinhole of " +
                         std::to_string(pocket.size()) + " pixels at " + std::to_string(x) + ", " +
                         std::to_string(y));
      }
  return faults;
}

}  // namespace art
