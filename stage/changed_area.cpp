#include "stage/changed_area.h"

#include <algorithm>

#include "stage/dirty_list.h"

namespace {

// Files the rectangles `each` visits by bucket, in the order visited: each(visit) calls
// visit(bucket, rectangle) for every one, the same way both times it is called. Bucket b's are
// out[start[b]] up to out[start[b + 1]].
template <class Each>
void FileByBucket(std::size_t buckets, Each each, std::vector<std::size_t>& start,
                  std::vector<std::size_t>& fill, std::vector<RECT>& out) {
  start.assign(buckets + 1, 0);
  each([&](std::size_t bucket, const RECT&) { ++start[bucket + 1]; });
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  out.resize(start.back());
  fill.assign(start.begin(), start.end() - 1);
  each([&](std::size_t bucket, const RECT& r) { out[fill[bucket]++] = r; });
}

}  // namespace

void ChangedArea::Sort(std::span<const RECT> merged) {
  // Merged rectangles do not overlap: one holding a mark is the only one it meets. A mark the
  // list dropped may reach into several; those go in the last bucket, which serves them all.
  const std::size_t shared = merged.size();
  FileByBucket(
      merged.size() + 1,
      [&](auto visit) {
        for (const RECT& r : marks_) {
          for (std::size_t k = 0; k < merged.size(); ++k) {
            const RECT& m = merged[k];
            if (!rects::Overlap(r, m)) continue;
            const bool holds =
                m.left <= r.left && m.top <= r.top && m.right >= r.right && m.bottom >= r.bottom;
            visit(holds ? k : shared, r);
            break;
          }
        }
      },
      fileStart_, fill_, filed_);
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
      visit(static_cast<std::size_t>(band),
            RECT{r.left, static_cast<std::int16_t>(std::max<int>(r.top, top)), r.right,
                 static_cast<std::int16_t>(std::min<int>(r.bottom, top + kBandRows))});
    }
  };
  const std::size_t shared = fileStart_.size() - 2;
  for (std::size_t i = fileStart_[index]; i < fileStart_[index + 1]; ++i) cut(filed_[i]);
  for (std::size_t i = fileStart_[shared]; i < fileStart_[shared + 1]; ++i) cut(filed_[i]);
  for (const RECT& m : extra) cut(m);
}

void ChangedArea::PiecesOf(std::size_t index, const RECT& within, const std::vector<RECT>& extra,
                           std::vector<RECT>& out) {
  // The spans of each band together, bands from the top, then each band's from the left.
  const int bands = (within.bottom - within.top + kBandRows - 1) / kBandRows;
  FileByBucket(
      static_cast<std::size_t>(bands), [&](auto visit) { EachSpan(index, within, extra, visit); }, bandStart_,
      fill_, spans_);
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
