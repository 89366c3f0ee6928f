// The rectangles marked since the last flush, as they were marked, and from them the pieces of
// a merged rectangle that a change touched. The merge of the dirty list decides which
// rectangles are recomposed; recomposing a pixel no change touched gives it the value it has,
// so composing only the pieces leaves every pixel as composing the whole rectangle would, and
// with a crowded stage (whose merged rectangles grow to most of the screen) it spares most of
// the copying from the background and of the presenting.
#pragma once

#include <cstdint>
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
  const std::vector<RECT>& Marks() const { return marks_; }

  // Appends to out disjoint rectangles inside `within` that cover every marked pixel there and
  // every rectangle of `extra` (clipped to it), band by band from the top; a piece as wide as
  // the one right above it and touching it joins that one.
  void PiecesOf(const RECT& within, const std::vector<RECT>& extra, std::vector<RECT>& out);

 private:
  // visit(band, rectangle) for each band-high slice of every mark and extra inside `within`.
  template <class Visit>
  void EachSpan(const RECT& within, const std::vector<RECT>& extra, Visit visit) const;

  std::vector<RECT> marks_;
  // Reused from call to call.
  std::vector<RECT> spans_;
  std::vector<std::size_t> bandStart_, bandFill_, reached_, reachedAbove_;
};
