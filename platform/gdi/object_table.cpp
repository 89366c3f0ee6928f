/*
 * Owns the module's objects in one table and hands out handles that can be checked without
 * touching the object. Insert fills a freed or new slot and encodes its position, kind and
 * generation; Find reverses this for the other functions. Erase destroys the object and advances
 * the generation, so handles to the former occupant stop matching when the slot is reused.
 */
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/gdi/objects.h"

namespace platform::gdi {

namespace {

// A handle is (generation << 28) | (kind << 24) | (slot + 1): never dereferenced, always
// checked against the slot's current generation, so a stale copy is caught after reuse.
constexpr std::uintptr_t kSlotBits = 24;
constexpr std::uintptr_t kKindBits = 4;
constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;

// The generation belongs to the slot and outlives its objects. A null object marks a free slot.
struct Slot {
  std::unique_ptr<Object> object;
  GdiKind kind = GdiKind::Any;
  std::uint32_t generation = 1;
  bool stock = false;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  // Indexed by GdiKind; stock objects are left out.
  int counts[8] = {};
};

// Constructed on first use, so that static objects of the program may create contexts before
// main and delete them at exit.
Table& TheTable() {
  static Table table;
  return table;
}

// Slot 4 in generation 2 gives 0x20000005 plus the kind's bits. Adding 1 to the slot keeps the low
// field from being zero, which Find rejects.
std::uintptr_t Encode(std::size_t slot, GdiKind kind, std::uint32_t generation) {
  return (std::uintptr_t(generation) << (kSlotBits + kKindBits)) | (std::uintptr_t(kind) << kSlotBits) |
         (slot + 1);
}

Slot* Find(HGDIOBJ handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  std::size_t index = value & kSlotMask;
  Table& table = TheTable();
  if (index == 0 || index > table.slots.size()) return nullptr;
  Slot& slot = table.slots[index - 1];
  // Encoding the slot again compares kind and generation in one step.
  if (!slot.object || Encode(index - 1, slot.kind, slot.generation) != value) return nullptr;
  return &slot;
}

[[maybe_unused]] const char* KindName(GdiKind kind) {
  switch (kind) {
    case GdiKind::DeviceContext:
      return "device context";
    case GdiKind::Bitmap:
      return "bitmap";
    case GdiKind::Palette:
      return "palette";
    case GdiKind::Region:
      return "region";
    case GdiKind::Brush:
      return "brush";
    case GdiKind::Font:
      return "font";
    case GdiKind::Pen:
      return "pen";
    case GdiKind::Any:
      break;
  }
  return "object";
}

}  // namespace

void Fatal(const char* call, const char* what, const void* handle) {
  std::fprintf(stderr, "GDI: %s: %s %p\n", call, what, handle);
  std::abort();
}

HGDIOBJ Insert(GdiKind kind, std::unique_ptr<Object> object, bool stock) {
  Table& table = TheTable();
  std::size_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    // The limit keeps slot + 1 within its 24 bits. When it is reached, the object passed in is
    // destroyed.
    if (table.slots.size() >= kSlotMask) return nullptr;
    index = table.slots.size();
    table.slots.emplace_back();
  }
  // Taken only after emplace_back, which may move the slots.
  Slot& slot = table.slots[index];
  slot.object = std::move(object);
  slot.kind = kind;
  slot.stock = stock;
  if (!stock) ++table.counts[int(kind)];
  return reinterpret_cast<HGDIOBJ>(Encode(index, kind, slot.generation));
}

Object* Lookup(HGDIOBJ handle, GdiKind kind, const char* call) {
  if (!handle) return nullptr;
  Slot* slot = Find(handle);
  if (!slot || (kind != GdiKind::Any && slot->kind != kind)) {
#ifndef NDEBUG
    char what[64];
    std::snprintf(what, sizeof what, "not a live %s:", KindName(kind));
    Fatal(call, what, handle);
#else
    (void)call;
    return nullptr;
#endif
  }
  return slot->object.get();
}

// The quiet way to test a handle: unlike Lookup it does not abort on a dead one.
GdiKind KindOf(HGDIOBJ handle) {
  Slot* slot = handle ? Find(handle) : nullptr;
  return slot ? slot->kind : GdiKind::Any;
}

bool IsStock(HGDIOBJ handle) {
  Slot* slot = handle ? Find(handle) : nullptr;
  return slot && slot->stock;
}

bool Erase(HGDIOBJ handle, const char* call) {
  if (!Lookup(handle, GdiKind::Any, call)) return false;
  Slot* slot = Find(handle);
  if (slot->stock) return false;
  Table& table = TheTable();
  --table.counts[int(slot->kind)];
  // The local owner delays the destructor until return, when the slot is already retired and
  // listed as free.
  std::unique_ptr<Object> doomed = std::move(slot->object);
  // The generation has 20 bits: after 0xFFFFF it becomes 0 and is then set to 1. A handle copy
  // kept through a full cycle would match again.
  slot->generation = (slot->generation + 1) & ((std::uint32_t{1} << 20) - 1);
  if (slot->generation == 0) slot->generation = 1;
  table.freeSlots.push_back(std::uint32_t(slot - table.slots.data()));
  return true;
}

}  // namespace platform::gdi

namespace platform {

// Any asks for the total over the kinds.
int GdiObjectCount(GdiKind kind) {
  const auto& counts = gdi::TheTable().counts;
  if (kind != GdiKind::Any) return counts[int(kind)];
  int total = 0;
  for (int c : counts) total += c;
  return total;
}

}  // namespace platform
