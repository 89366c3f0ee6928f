#include "stage/dirty_list.h"

#include <new>

DirtyList::DirtyList(std::int16_t maxCapacity) : maxCapacity_(maxCapacity) {
  rects_.reserve(1);
  capacity_ = 1;
}

bool DirtyList::Grow() {
  if (capacity_ > maxCapacity_ - kGrowth) return false;
  try {
    rects_.reserve(static_cast<std::size_t>(capacity_ + kGrowth));
  } catch (const std::bad_alloc&) {
    return false;
  }
  capacity_ = static_cast<std::int16_t>(capacity_ + kGrowth);
  return true;
}

int DirtyList::FirstOverlap(const RECT& r, int from, int to) const {
  for (int i = from; i < to; ++i) {
    if (rects::Overlap(rects_[static_cast<std::size_t>(i)], r)) return i;
  }
  return -1;
}

void DirtyList::Add(const RECT& r) {
  const int k = FirstOverlap(r, 0, count());
  if (k >= 0) {
    rects_[static_cast<std::size_t>(k)] = rects::Union(rects_[static_cast<std::size_t>(k)], r);
    return;
  }
  if (count() == capacity_ && !Grow()) return;
  rects_.push_back(r);
}

// Each round takes the first overlapping pair (lowest first index, then lowest second), removes
// both and adds their union back as Add would, then starts over from the front. Rather than
// searching the whole list again from the front, it remembers how many leading entries overlap
// nothing: a round changes one entry only, so only that entry can end their isolation. The
// list that comes out is the same, entry for entry.
std::int16_t DirtyList::Merge() {
  if (count() < 2) return count();
  int isolated = 0;  // entries below this index overlap no other entry
  for (;;) {
    int i = isolated;
    int j = -1;
    // Entries below i overlap nothing, so the first partner of i can only lie above it.
    for (; i < count(); ++i) {
      j = FirstOverlap(rects_[static_cast<std::size_t>(i)], i + 1, count());
      if (j >= 0) break;
    }
    if (j < 0) return count();

    const RECT joined =
        rects::Union(rects_[static_cast<std::size_t>(i)], rects_[static_cast<std::size_t>(j)]);
    rects_.erase(rects_.begin() + j);
    rects_.erase(rects_.begin() + i);
    // Two entries just left, so appending never needs to grow the list.
    int changed = FirstOverlap(joined, 0, count());
    if (changed >= 0) {
      rects_[static_cast<std::size_t>(changed)] =
          rects::Union(rects_[static_cast<std::size_t>(changed)], joined);
    } else {
      rects_.push_back(joined);
      changed = count() - 1;
    }

    isolated = i < changed ? i : changed;
    const int partner = FirstOverlap(rects_[static_cast<std::size_t>(changed)], 0, isolated);
    if (partner >= 0) isolated = partner;
  }
}
