#include "stage/changed_area.h"

#include <algorithm>

#include "stage/dirty_list.h"

void ChangedArea::Sort(std::span<const RECT> merged) {
  fileStart_.assign(merged.size() + 1, 0);
  owner_.assign(marks_.size(), merged.size());
  straddling_.clear();
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const RECT& r = marks_[i];
    for (std::size_t k = 0; k < merged.size(); ++k) {
      const RECT& m = merged[k];
      if (!rects::Overlap(r, m)) continue;
      // Merged rectangles do not overlap: one holding the mark is the only one it meets. One
      // the list dropped may reach into several.
      if (m.left <= r.left && m.top <= r.top && m.right >= r.right && m.bottom >= r.bottom) {
        owner_[i] = k;
        ++fileStart_[k + 1];
      } else {
        straddling_.push_back(r);
      }
      break;
    }
  }
  for (std::size_t k = 1; k < fileStart_.size(); ++k) fileStart_[k] += fileStart_[k - 1];
  filed_.resize(fileStart_.back());
  bandFill_.assign(fileStart_.begin(), fileStart_.end() - 1);
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    if (owner_[i] < merged.size()) filed_[bandFill_[owner_[i]]++] = marks_[i];
  }
}

template <class Visit>
void ChangedArea::EachSpan(std::size_t index, const RECT& within, const std::vector<RECT>& extra,
                           Visit visit) const {
  auto cut = [&](const RECT& mark) {
    RECT r;
    if (!rects::Clip(mark, within, r)) return;
    const int last = (r.bottom - 1 - within.top) / kBandRows;
    for (int band = (r.top - within.top) / kBandRows; band <= last; ++band) {
      const int top = within.top + band * kBandRows;
      visit(band, RECT{r.left, static_cast<std::int16_t>(std::max<int>(r.top, top)), r.right,
                       static_cast<std::int16_t>(std::min<int>(r.bottom, top + kBandRows))});
    }
  };
  for (std::size_t i = fileStart_[index]; i < fileStart_[index + 1]; ++i) cut(filed_[i]);
  for (const RECT& m : straddling_) cut(m);
  for (const RECT& m : extra) cut(m);
}

void ChangedArea::PiecesOf(std::size_t index, const RECT& within, const std::vector<RECT>& extra,
                           std::vector<RECT>& out) {
  // The spans of each band together, bands from the top, then each band's from the left.
  const int bands = (within.bottom - within.top + kBandRows - 1) / kBandRows;
  bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
  EachSpan(index, within, extra,
           [&](int band, const RECT&) { ++bandStart_[static_cast<std::size_t>(band) + 1]; });
  for (std::size_t b = 1; b < bandStart_.size(); ++b) bandStart_[b] += bandStart_[b - 1];
  spans_.resize(bandStart_.back());
  bandFill_.assign(bandStart_.begin(), bandStart_.end() - 1);
  EachSpan(index, within, extra,
           [&](int band, const RECT& r) { spans_[bandFill_[static_cast<std::size_t>(band)]++] = r; });
  auto byLeft = [](const RECT& a, const RECT& b) { return a.left < b.left; };
  for (int b = 0; b < bands; ++b) {
    std::sort(spans_.begin() + static_cast<std::ptrdiff_t>(bandStart_[static_cast<std::size_t>(b)]),
              spans_.begin() + static_cast<std::ptrdiff_t>(bandStart_[static_cast<std::size_t>(b) + 1]),
              byLeft);
  }

  reachedAbove_.clear();  // pieces whose bottom lies in the band before
  for (int b = 0; b < bands; ++b) {
    const std::size_t end = bandStart_[static_cast<std::size_t>(b) + 1];
    reached_.clear();
    for (std::size_t i = bandStart_[static_cast<std::size_t>(b)]; i < end;) {
      RECT piece = spans_[i++];
      while (i < end && spans_[i].left <= piece.right + kJoinColumns)
        piece = rects::Union(piece, spans_[i++]);
      // Bands in a row often change over the same columns: one taller piece serves them.
      std::size_t at = out.size();
      for (std::size_t k : reachedAbove_) {
        if (out[k].left == piece.left && out[k].right == piece.right && out[k].bottom == piece.top) {
          out[k].bottom = piece.bottom;
          at = k;
          break;
        }
      }
      if (at == out.size()) out.push_back(piece);
      reached_.push_back(at);
    }
    reachedAbove_.swap(reached_);
  }
}
