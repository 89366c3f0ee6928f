// The generator's own checks on pictures small enough to read: '#' opaque, '.' transparent.
#include "tools/art/validate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first row sets the width, so all rows must be equally long. Every pixel gets index 0,
// leaving opacity as the only thing that differs between pixels.
art::Indexed Picture(const std::vector<std::string>& rows) {
  art::Indexed p;
  p.width = static_cast<int>(rows[0].size());
  p.height = static_cast<int>(rows.size());
  for (const std::string& row : rows)
    for (char c : row) {
      p.opaque.push_back(c == '#');
      p.index.push_back(0);
    }
  return p;
}

TEST(Pinholes, AreSmallPocketsOfSeaShutInByTheFigure) {
  struct Case {
    const char* what;
    // Divides the rows evenly: in the last case 8 rows make two frames of 4, so the pockets in row
    // 5 are reported at y 1 of frame 1.
    int frames;
    std::vector<std::string> rows;
    std::vector<std::string> faults;
  } cases[] = {
      {"a speck where outlines meet",
       1,
       {"......", ".####.", ".#.##.", ".####.", "......"},
       {"T: frame 0 has a pinhole of 1 pixels at 2, 2"}},
      {"a gap open to the sea", 1, {"......", ".####.", ".#..#.", ".#..#.", "......"}, {}},
      {"water seen through a loop", 1, {"######", "#....#", "#....#", "######"}, {}},
      {"only the frame it is in counts, its top edge open",
       2,
       {"......", "......", "......", "......", "######", "#.#..#", "######", "......"},
       {"T: frame 1 has a pinhole of 1 pixels at 1, 1", "T: frame 1 has a pinhole of 2 pixels at 3, 1"}},
  };
  // Whole fault lists are compared, so order and wording count too. Pockets of 1 and 2 pixels are
  // reported, while the loop's 4 x 2 = 8 pixels pass as intended water.
  for (const Case& c : cases) {
    const art::Indexed picture = Picture(c.rows);
    const art::PictureSpec spec{"T", false, picture.width, picture.height, 4, c.frames, {art::kBlack}, {}};
    EXPECT_EQ(art::Pinholes(spec, picture), c.faults) << c.what;
  }
}

}  // namespace
