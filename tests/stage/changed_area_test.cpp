// The pieces of a merged rectangle: inside it, not overlapping, covering every marked pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "stage/changed_area.h"
#include "stage/dirty_list.h"

namespace {

RECT R(int l, int t, int r, int b) {
  return RECT{std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b)};
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ChangedArea, PiecesAreCutInBandsJoinedAcrossSmallGapsAndDownSameColumns) {
  // The cases are written in terms of the class's own constants, so they follow a change of band
  // height or join width. Two marks at 10 and 10 + G leave a gap of exactly G columns and join;
  // starting at 11 + G leaves one column more and they stay apart.
  constexpr int B = ChangedArea::kBandRows, G = ChangedArea::kJoinColumns;
  struct Case {
    const char* name;
    std::vector<RECT> marks;
    std::vector<RECT> pieces;
  };
  const Case cases[] = {
      {"one mark in one band", {R(10, 5, 50, 30)}, {R(10, 5, 50, 30)}},
      {"one mark over three bands is one piece", {R(10, 5, 50, 2 * B + 9)}, {R(10, 5, 50, 2 * B + 9)}},
      {"a gap of the join width closes", {R(0, 0, 10, 10), R(10 + G, 5, 40, 20)}, {R(0, 0, 40, 20)}},
      {"a wider gap stays open",
       {R(0, 0, 10, 10), R(11 + G, 5, 40, 20)},
       {R(0, 0, 10, 10), R(11 + G, 5, 40, 20)}},
      {"two columns joined by a bar in the next band",
       {R(0, 0, 40, B + 6), R(30, B, 110, B + 6), R(100, 0, 140, B + 6)},
       {R(0, 0, 40, B), R(100, 0, 140, B), R(0, B, 140, B + 6)}},
      {"marks outside are left out, those across the edge cut",
       {R(-20, -20, 5, 5), R(300, 0, 310, 9)},
       {R(0, 0, 5, 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChangedArea area;
    for (const RECT& m : c.marks) area.Mark(m);
    std::vector<RECT> out;
    // Marks are seen through this rectangle of 200 columns and three bands: a left edge of -20 is
    // cut to 0, and a mark starting at 300 yields no piece.
    const RECT within = R(0, 0, 200, 3 * B);
    // Sort files the marks under the rectangles it is given, so it has to run before PiecesOf,
    // whose first argument is the index in that list.
    area.Sort(std::span<const RECT>(&within, 1));
    area.PiecesOf(0, within, {}, out);
    ASSERT_EQ(out.size(), c.pieces.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], c.pieces[i])) << "piece " << i;
  }
}

// Random marks and extras: every piece lies inside the rectangle, no two overlap, and every
// marked pixel inside it is in one.
TEST(ChangedArea, RandomMarksAreCoveredByDisjointPiecesInsideTheRectangle) {
  // A fixed seed repeats the same rounds on each run. The result is taken from the high bits, as
  // the low bits of such a generator repeat after short periods.
  std::uint32_t seed = 3;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
  };
  constexpr int W = 400, H = 300;
  for (int round = 0; round < 200; ++round) {
    ChangedArea area;
    std::vector<RECT> marks, extra;
    for (int n = next(40); n > 0; --n) {
      const int l = next(W + 40) - 20, t = next(H + 40) - 20;
      const RECT m = R(l, t, l + 1 + next(90), t + 1 + next(90));
      marks.push_back(m);
      // About one mark in five is passed as an extra instead of being marked. Both kinds stay in
      // marks, so the coverage check below holds PiecesOf to both.
      if (next(5) == 0) {
        extra.push_back(m);
      } else {
        area.Mark(m);
      }
    }
    // The rectangle between two others, as a flush files the marks under all of a tick's.
    const RECT within = R(next(50), 50 + next(50), W - next(50), H - 50 - next(50));
    const RECT merged[3] = {R(0, 0, W, within.top), within, R(0, within.bottom, W, H)};
    area.Sort(merged);
    std::vector<RECT> out{R(-1, -1, 0, 0)};  // what was there before stays
    area.PiecesOf(1, within, extra, out);
    ASSERT_TRUE(Same(out[0], R(-1, -1, 0, 0)));
    std::vector<int> cover(W * H, 0);
    for (std::size_t i = 1; i < out.size(); ++i) {
      RECT inside;
      // Containment is asserted before counting, which also keeps the index into cover in range. A
      // pixel reached by a second piece counts 2 and fails.
      ASSERT_TRUE(rects::Clip(out[i], within, inside) && Same(inside, out[i])) << "round " << round;
      for (int y = out[i].top; y < out[i].bottom; ++y)
        for (int x = out[i].left; x < out[i].right; ++x)
          ASSERT_EQ(++cover[y * W + x], 1) << "round " << round;
    }
    // The check runs one way: pieces may also cover unmarked pixels, since small gaps are closed.
    for (const RECT& m : marks) {
      RECT r;
      if (!rects::Clip(m, within, r)) continue;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ASSERT_EQ(cover[y * W + x], 1) << "round " << round;
    }
  }
}

}  // namespace
