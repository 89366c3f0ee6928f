// The rectangles marked since the last flush, as they were marked, and from them the pieces of
// a merged rectangle that a change touched. The merge of the dirty list decides which
// rectangles are recomposed; recomposing a pixel no change touched gives it the value it has,
// so composing only the pieces leaves every pixel as composing the whole rectangle would, and
// with a crowded stage (whose merged rectangles grow to most of the screen) it spares most of
// the copying from the background and of the presenting.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/wintypes.h"

class ChangedArea {
 public:
  // Pieces are cut in bands this many rows high...
  static constexpr int kBandRows = 64;
  // ...and changes in a band closer than this many columns share a piece: a piece costs a
  // call per sprite it meets, a few columns more cost less.
  static constexpr int kJoinColumns = 16;

  // r is already clipped to the stage and not empty.
  void Mark(const RECT& r) { marks_.push_back(r); }
  void Clear() { marks_.clear(); }

  // Files the marks under the merged rectangles: under the one holding each (every mark the
  // dirty list took lies in one); one that reaches into several serves each of them.
  void Sort(std::span<const RECT> merged);
  // Appends to out disjoint rectangles inside merged[index] that cover every marked pixel there
  // and every rectangle of `extra` (clipped to it), band by band from the top; a piece as wide
  // as the one right above it and touching it joins that one. Sort comes first.
  void PiecesOf(std::size_t index, const RECT& within, const std::vector<RECT>& extra,
                std::vector<RECT>& out);

 private:
  // visit(band, rectangle) for each band-high slice of each mark filed under index and of each
  // extra, inside `within`.
  template <class Visit>
  void EachSpan(std::size_t index, const RECT& within, const std::vector<RECT>& extra, Visit visit) const;

  std::vector<RECT> marks_;
  std::vector<RECT> filed_;  // the marks by merged rectangle, then those in none
  std::vector<std::size_t> fileStart_;
  // Reused from call to call.
  std::vector<RECT> spans_;
  std::vector<std::size_t> bandStart_, fill_, reached_, reachedAbove_;
};
