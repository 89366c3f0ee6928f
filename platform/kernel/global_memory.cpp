// Global memory: moveable, zero-filled blocks behind generation-checked handles, so that a
// freed or foreign handle is refused instead of touching memory that is gone.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/global_table.h"

namespace {

// Windows 3.1 in enhanced mode could not give one block more than this either.
constexpr DWORD kMaxBlock = 64u << 20;

// One slot of the table. A slot holds either its own `bytes` or a pointer to a resource, and is
// used again after being freed; its generation carries over from one use to the next.
struct Block {
  std::vector<std::byte> bytes;
  const BYTE* resource = nullptr;  // read-only module data when the block is a loaded resource
  std::size_t resourceSize = 0;
  // The size asked for; `bytes` holds one byte more when this is 0.
  DWORD size = 0;
  int locks = 0;
  unsigned generation = 0;
  bool live = false;
};

// Adding a slot may move the Blocks, so a Block pointer is good only until the next NewBlock.
// Addresses given out by GlobalLock survive, as moving a vector keeps its storage.
std::vector<Block>& Blocks() {
  static std::vector<Block> blocks;
  return blocks;
}
int liveCount = 0;

constexpr unsigned kIndexBits = 24;

// The low 24 bits hold index + 1, so no handle is null; the next 8 hold the generation. Index 4 in
// generation 3 gives 0x03000005.
HGLOBAL HandleOf(std::size_t index, unsigned generation) {
  auto value = (static_cast<std::uintptr_t>(generation & 0xFF) << kIndexBits) | (index + 1);
  return reinterpret_cast<HGLOBAL>(value);
}

// Undoes HandleOf and refuses what does not fit. Once slot 4 is freed and reused, its generation
// is 4 and the old 0x03000005 finds nothing.
Block* Find(HGLOBAL handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  std::size_t index = (value & ((1u << kIndexBits) - 1));
  auto& blocks = Blocks();
  if (index == 0 || index > blocks.size() || (std::uint64_t{value} >> 32) != 0) return nullptr;
  Block& block = blocks[index - 1];
  if (!block.live || (block.generation & 0xFF) != ((value >> kIndexBits) & 0xFF)) return nullptr;
  return &block;
}

// Takes the first free slot, or adds one while index + 1 still fits in 24 bits; null when the
// table is full.
HGLOBAL NewBlock(Block&& contents) {
  auto& blocks = Blocks();
  std::size_t index = 0;
  while (index < blocks.size() && blocks[index].live) ++index;
  if (index == blocks.size()) {
    if (index + 1 >= (1u << kIndexBits)) return nullptr;
    blocks.emplace_back();
  }
  // Read before the contents are moved in, because that assignment overwrites the slot's
  // generation.
  unsigned generation = blocks[index].generation + 1;
  blocks[index] = std::move(contents);
  blocks[index].generation = generation;
  blocks[index].live = true;
  ++liveCount;
  return HandleOf(index, generation);
}

// Size 0 still gets one byte, so that locking an empty block gives an address and not null.
bool Zeroed(std::vector<std::byte>& bytes, DWORD size) {
  try {
    bytes.assign(size == 0 ? 1 : size, std::byte{0});
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

namespace platform::kernel {

// The data is not copied: it must outlive the handle.
HGLOBAL NewResourceHandle(const BYTE* data, std::size_t size) {
  Block block;
  block.resource = data;
  block.resourceSize = size;
  block.size = static_cast<DWORD>(size);
  return NewBlock(std::move(block));
}

bool IsResourceHandle(HGLOBAL handle) {
  const Block* block = Find(handle);
  return block != nullptr && block->resource != nullptr;
}

}  // namespace platform::kernel

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD bytes) {
  if (bytes > kMaxBlock) return nullptr;
  Block block;
  if (!Zeroed(block.bytes, bytes)) return nullptr;
  block.size = bytes;
  return NewBlock(std::move(block));
}

// Locks nest, and each needs its own GlobalUnlock. A resource's address loses its const here but
// must still not be written to.
LPVOID GlobalLock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (block == nullptr) return nullptr;
  ++block->locks;
  if (block->resource != nullptr) return const_cast<BYTE*>(block->resource);
  return block->bytes.data();
}

// After two locks the first call returns TRUE and the second FALSE. FALSE also answers an invalid
// or unlocked handle.
BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = Find(handle);
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

// The lock count is not consulted: addresses from GlobalLock end with the block.
HGLOBAL GlobalFree(HGLOBAL handle) {
  Block* block = Find(handle);
  if (block == nullptr) return handle;
  unsigned generation = block->generation;
  *block = Block{};
  // Without this the slot's next user would start again at generation 1 and could receive a handle
  // given out before.
  block->generation = generation;
  --liveCount;
  return nullptr;
}

DWORD GlobalSize(HGLOBAL handle) {
  const Block* block = Find(handle);
  return block == nullptr ? 0 : block->size;
}

// The handle stays the same, and on failure the old block is untouched.
HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT /*flags*/) {
  Block* block = Find(handle);
  if (block == nullptr || block->resource != nullptr || bytes > kMaxBlock) return nullptr;
  if (bytes == block->size) return handle;
  // A locked block's callers hold its address: moving it would leave them a dangling pointer.
  if (block->locks > 0) return nullptr;
  std::vector<std::byte> resized;
  if (!Zeroed(resized, bytes)) return nullptr;
  // Growing from 10 to 20 bytes copies 10 and leaves the rest zero; shrinking from 20 to 10 copies
  // the first 10.
  std::memcpy(resized.data(), block->bytes.data(), std::min(bytes, block->size));
  block->bytes = std::move(resized);
  block->size = bytes;
  return handle;
}

// The ranges may overlap; a zero or negative count copies nothing.
void hmemcpy(void* destination, const void* source, LONG bytes) {
  if (bytes > 0) std::memmove(destination, source, static_cast<std::size_t>(bytes));
}

int platform::GlobalBlockCount() {
  return liveCount;
}
