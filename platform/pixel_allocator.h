// Memory for pixel buffers. A buffer of a screen's size is asked to be backed by huge pages
// before its first touch: at 4K one buffer is 8,192 page faults in 4 KiB pages and 16 in
// 2 MiB ones (what that saves: docs/PERFORMANCE.md). Where the system gives no huge pages the
// advice changes nothing.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace platform {

inline void AdviseHugePages(void* p, std::size_t bytes) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  if (bytes < kHugePage) return;
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(p) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes + page - 1) / page * page;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Alignment 0 takes the default operator new; any other the aligned one (bitmap rows start on
// a cache line).
template <class T, std::size_t Alignment = 0>
struct PixelAllocator {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = PixelAllocator<U, Alignment>;
  };
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U, Alignment>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    void* p = nullptr;
    if constexpr (Alignment == 0) {
      p = ::operator new(bytes);
    } else {
      p = ::operator new (bytes, std::align_val_t{Alignment});
    }
    AdviseHugePages(p, bytes);
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) {
    if constexpr (Alignment == 0) {
      ::operator delete(p);
    } else {
      ::operator delete (p, std::align_val_t{Alignment});
    }
  }
  template <class U>
  bool operator==(const PixelAllocator<U, Alignment>&) const {
    return true;
  }
};

}  // namespace platform
