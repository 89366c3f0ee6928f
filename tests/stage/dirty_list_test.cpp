/*
 * Checks how a DirtyList gathers changed rectangles: Add joins a new one to the first entry it
 * overlaps, and Merge then joins entries until no two overlap. Fixed cases show the state after
 * each of the two stages, and another test covers growth up to the limit. Random lists are then
 * merged both by the class and by a slow, simple reference, and the results must agree in content
 * and in order.
 */
#include "stage/dirty_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::vector<RECT> Entries(const DirtyList& list) {
  return {list.begin(), list.end()};
}

void ExpectEntries(const DirtyList& list, const std::vector<RECT>& expected) {
  // The count is asserted first so that the loop does not index past the end of a shorter list.
  ASSERT_EQ(list.count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(Same(list[static_cast<int>(i)], expected[i]))
        << "entry " << i << ": " << list[static_cast<int>(i)].left << "," << list[static_cast<int>(i)].top
        << "," << list[static_cast<int>(i)].right << "," << list[static_cast<int>(i)].bottom;
  }
}

struct AddCase {
  const char* name;
  std::vector<RECT> added;
  std::vector<RECT> afterAdd;
  std::vector<RECT> afterMerge;
};

TEST(DirtyList, AddMergesIntoTheFirstOverlapOnlyAndMergeFinishesTheJob) {
  const AddCase cases[] = {
      {"shared vertical edge stays two",
       {{0, 0, 10, 10}, {10, 0, 20, 10}},
       {{0, 0, 10, 10}, {10, 0, 20, 10}},
       {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {"shared horizontal edge stays two",
       {{0, 0, 10, 10}, {0, 10, 10, 20}},
       {{0, 0, 10, 10}, {0, 10, 10, 20}},
       {{0, 0, 10, 10}, {0, 10, 10, 20}}},
      {"touching corners stay two",
       {{0, 0, 10, 10}, {10, 10, 20, 20}},
       {{0, 0, 10, 10}, {10, 10, 20, 20}},
       {{0, 0, 10, 10}, {10, 10, 20, 20}}},
      {"one pixel of overlap joins", {{0, 0, 10, 10}, {9, 9, 20, 20}}, {{0, 0, 20, 20}}, {{0, 0, 20, 20}}},
      {"contained rectangle is absorbed",
       {{0, 0, 50, 50}, {10, 10, 20, 20}},
       {{0, 0, 50, 50}},
       {{0, 0, 50, 50}}},
      {"overlapping two merges into the first, merge joins the second",
       {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 5}},
       {{0, 0, 25, 10}, {20, 0, 30, 10}},
       {{0, 0, 30, 10}}},
      {"union that grows into an earlier entry joins it too",
       {{0, 0, 10, 10}, {50, 0, 60, 10}, {100, 0, 110, 10}, {55, 5, 105, 20}, {5, 15, 60, 16}},
       {{0, 0, 10, 10}, {5, 0, 105, 20}, {100, 0, 110, 10}},
       {{0, 0, 110, 20}}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    DirtyList list;
    for (const RECT& r : c.added) list.Add(r);
    // Overlaps may remain at this stage. In the last case the fourth rectangle turns the second
    // entry into 50,0 to 105,20, which reaches the third but is not joined to it. The fifth then
    // widens it to start at 5, into the first entry. Merge has to join all three.
    ExpectEntries(list, c.afterAdd);
    EXPECT_EQ(list.Merge(), static_cast<int>(c.afterMerge.size()));
    ExpectEntries(list, c.afterMerge);
  }
}

// The limit here is 9. Capacity starts at 1, becomes 5 with the second rectangle and 9 with the
// sixth, and then stays.
TEST(DirtyList, GrowsFourAtATimeAndDropsWhatDoesNotFit) {
  DirtyList list(9);
  EXPECT_EQ(list.capacity(), 1);
  const std::vector<std::int16_t> capacities = {1, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9};
  for (std::int16_t i = 0; i < static_cast<std::int16_t>(capacities.size()); ++i) {
    // Each is 5 wide and they start 10 apart, so none overlap and each needs a place of its own.
    list.Add(RECT{static_cast<std::int16_t>(i * 10), 0, static_cast<std::int16_t>(i * 10 + 5), 5});
    EXPECT_EQ(list.capacity(), capacities[static_cast<std::size_t>(i)]) << "after " << i + 1;
  }
  // The tenth and eleventh did not fit; a rectangle overlapping a kept one still merges.
  EXPECT_EQ(list.count(), 9);
  EXPECT_TRUE(Same(list[8], RECT{80, 0, 85, 5}));
  list.Add(RECT{0, 0, 6, 6});
  EXPECT_TRUE(Same(list[0], RECT{0, 0, 6, 6}));
  // Clearing drops the entries but keeps the storage for the next round.
  list.Clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.capacity(), 9);
}

// The merge as first written: find the first overlapping pair scanning both indices from 0,
// take both out, add their union back like any new rectangle, and start again from the top.
std::vector<RECT> ReferenceMerge(std::vector<RECT> list) {
  // Stops at the first overlap, as DirtyList::Add does, even if the grown entry now touches
  // others. The outer loop finds those on a later pass.
  auto add = [&list](const RECT& r) {
    for (RECT& e : list) {
      if (rects::Overlap(e, r)) {
        e = rects::Union(e, r);
        return;
      }
    }
    list.push_back(r);
  };
  for (;;) {
    int fi = -1;
    int fj = -1;
    for (int i = 0; i < static_cast<int>(list.size()) && fi < 0; ++i) {
      for (int j = 0; j < static_cast<int>(list.size()); ++j) {
        if (j != i && rects::Overlap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)])) {
          fi = i;
          fj = j;
          break;
        }
      }
    }
    if (fi < 0) return list;
    const RECT u = rects::Union(list[static_cast<std::size_t>(fi)], list[static_cast<std::size_t>(fj)]);
    // The higher index goes first, since erasing the lower one would shift it.
    list.erase(list.begin() + std::max(fi, fj));
    list.erase(list.begin() + std::min(fi, fj));
    // The union takes the place of the first entry it overlaps, or goes to the end, and this
    // settles the final order. Each pass removes two entries and adds at most one, so the loop
    // ends.
    add(u);
  }
}

TEST(DirtyList, MergeMatchesTheRestartingMergeOnRandomLists) {
  // A fixed seed gives the same lists on every run, so a reported round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    // Vary density: few large rectangles, many small ones, and sprite-like moves in between.
    const int field = 40 + static_cast<int>(random() % 400);
    const int maxSize = 2 + static_cast<int>(random() % 60);
    const int n = 1 + static_cast<int>(random() % 60);
    DirtyList list;
    for (int k = 0; k < n; ++k) {
      const auto x = static_cast<std::int16_t>(random() % static_cast<unsigned>(field));
      const auto y = static_cast<std::int16_t>(random() % static_cast<unsigned>(field));
      // Sizes start at 1, so no rectangle is empty, and the largest coordinate stays near 500, far
      // inside 16 bits.
      const auto w = static_cast<std::int16_t>(1 + random() % static_cast<unsigned>(maxSize));
      const auto h = static_cast<std::int16_t>(1 + random() % static_cast<unsigned>(maxSize));
      list.Add(RECT{x, y, static_cast<std::int16_t>(x + w), static_cast<std::int16_t>(y + h)});
    }
    // The reference starts from the entries as Add left them, copied before Merge changes the
    // list, so the comparison is about merging alone.
    const std::vector<RECT> expected = ReferenceMerge(Entries(list));
    const std::int16_t left = list.Merge();
    ASSERT_EQ(left, static_cast<int>(expected.size())) << "round " << round;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(Same(list[static_cast<int>(i)], expected[i])) << "round " << round << " entry " << i;
    }
    // The loop above has shown that both lists are equal, so checking the reference for leftover
    // overlaps covers the class as well.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      for (std::size_t j = i + 1; j < expected.size(); ++j) {
        ASSERT_FALSE(rects::Overlap(expected[i], expected[j]));
      }
    }
  }
}

}  // namespace
