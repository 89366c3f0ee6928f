// Bitmaps that cannot be made: while a FailingBitmaps lives, every over-aligned allocation of at
// least `bytes` bytes (the raster module allocates bitmap rows that way, nothing else here does)
// fails with std::bad_alloc, as when memory runs out.
#pragma once

#include <cstddef>

namespace reliability {

class FailingBitmaps {
 public:
  explicit FailingBitmaps(std::size_t bytes);
  ~FailingBitmaps();
  FailingBitmaps(const FailingBitmaps&) = delete;
  FailingBitmaps& operator=(const FailingBitmaps&) = delete;
  // Allocations refused so far.
  int Refused() const;
};

}  // namespace reliability
