/*
 * Replaces the global aligned operator new with one that refuses requests from a set size up and
 * counts them, the limit lasting as long as a FailingBitmaps object.
 */
#include "tests/reliability/failing_bitmaps.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

// The largest size_t stands for no limit.
std::size_t failFrom = std::numeric_limits<std::size_t>::max();
int refused = 0;

}  // namespace

// The program's replacements of the aligned forms; the others stay as they are.
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (size >= failFrom) {
    ++refused;
    throw std::bad_alloc();
  }
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128.
  void* p = std::aligned_alloc(align, (size + align - 1) / align * align);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Must be free, to match aligned_alloc above.
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace reliability {

FailingBitmaps::FailingBitmaps(std::size_t bytes) {
  failFrom = bytes;
  refused = 0;
}

FailingBitmaps::~FailingBitmaps() {
  failFrom = std::numeric_limits<std::size_t>::max();
}

int FailingBitmaps::Refused() const {
  return refused;
}

}  // namespace reliability
