/*
 * Exercises the global memory calls: allocation, resizing, locking, freeing and the huge copy.
 * Blocks are reached by handle, and GlobalLock gives the pointer. Several checks depend on order,
 * since a lock or a free changes what later calls on the same handle may do.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/kernel.h"

namespace {

TEST(GlobalMemory, BlocksAreZeroFilledWhateverTheFlags) {
  for (UINT flags : {GMEM_FIXED, GMEM_MOVEABLE, GHND}) {
    HGLOBAL block = GlobalAlloc(flags, 100000);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
    std::memset(bytes, 0xAB, 100000);  // dirty it, so a reused block would show
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
  }
}

TEST(GlobalMemory, ReAllocKeepsContentAndZeroFillsTheGrowth) {
  HGLOBAL block = GlobalAlloc(GHND, 4);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(bytes, "abcd", 4);
  // The refusal leaves the block as it was; the same call succeeds once the lock is released.
  EXPECT_EQ(GlobalReAlloc(block, 8, GMEM_MOVEABLE), nullptr) << "a locked block must not move";
  GlobalUnlock(block);
  ASSERT_EQ(GlobalReAlloc(block, 8, GMEM_MOVEABLE), block);
  EXPECT_EQ(GlobalSize(block), 8u);
  // Lock again for a new pointer, since resizing may have moved the bytes.
  bytes = static_cast<BYTE*>(GlobalLock(block));
  EXPECT_EQ(std::memcmp(bytes, "abcd\0\0\0\0", 8), 0);
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(GlobalMemory, LockCountsAndStaleHandles) {
  int before = platform::GlobalBlockCount();
  HGLOBAL block = GlobalAlloc(GHND, 16);
  EXPECT_EQ(platform::GlobalBlockCount(), before + 1);
  GlobalLock(block);
  GlobalLock(block);
  // The result tells whether locks remain: TRUE with one of two left, FALSE at zero.
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(platform::GlobalBlockCount(), before);
  // The freed handle is refused everywhere, also once its slot is in use again.
  HGLOBAL reused = GlobalAlloc(GHND, 16);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // GlobalFree reports failure by giving the handle back, and success by null.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalReAlloc(block, 32, 0), nullptr);
  GlobalFree(reused);
  EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFF), nullptr);
}

TEST(GlobalMemory, HmemcpyCopiesAcross64KBoundaries) {
  // 200000 bytes cross three 64K boundaries. The target starts as zeros, so a stretch left
  // uncopied shows.
  std::vector<BYTE> from(200000), to(200000);
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<BYTE>(i * 7);
  hmemcpy(to.data(), from.data(), static_cast<LONG>(from.size()));
  EXPECT_EQ(from, to);
}

}  // namespace
