// The registry of modules and the resource calls over their tables.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/charset.h"
#include "platform/kernel/global_table.h"
#include "platform/kernel/resource_lookup.h"

namespace {

// A copy of the table: only its entries must outlive the registration.
struct Module {
  // The entries pointer still refers to the caller's array, and resource handles are addresses
  // inside that array.
  platform::ResourceTable table;
  // Cleared instead of erasing the module, because a handle encodes the slot's index and an erased
  // slot would shift every later one.
  bool live = false;
};

std::vector<Module>& Modules() {
  static std::vector<Module> modules;
  return modules;
}

// Slot 2 gives 0x4D20. TableOf reverses this arithmetic, so the base and the step must stay the
// same in both.
HINSTANCE HandleOf(std::size_t index) {
  // Small odd-looking numbers that are no valid pointer, never null.
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x4D00 + index * 0x10));
}

const platform::ResourceTable* TableOf(HINSTANCE instance) {
  auto& modules = Modules();
  if (instance == nullptr) return modules.empty() || !modules.front().live ? nullptr : &modules.front().table;
  auto value = reinterpret_cast<std::uintptr_t>(instance);
  // The lower bound is tested first because the unsigned subtraction would wrap below it. 0x4D18
  // leaves a remainder of 8 and is refused.
  if (value < 0x4D00 || (value - 0x4D00) % 0x10 != 0) return nullptr;
  std::size_t index = (value - 0x4D00) / 0x10;
  return index < modules.size() && modules[index].live ? &modules[index].table : nullptr;
}

// A requested name or type: a number, "#number", or a text.
bool Matches(const platform::ResourceId& id, LPCSTR wanted) {
  if (IS_INTRESOURCE(wanted)) {
    return id.text == nullptr && id.id == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(wanted));
  }
  // "#120" finds a numeric id of 120 and never a text. "#" alone and "#12a" match nothing, as
  // there is no fallback to the text comparison.
  if (wanted[0] == '#') {
    char* end = nullptr;
    unsigned long number = std::strtoul(wanted + 1, &end, 10);
    // The number is compared at full width, so "#65537" does not wrap round to id 1.
    return *end == 0 && end != wanted + 1 && id.text == nullptr && id.id == number;
  }
  return id.text != nullptr && platform::kernel::EqualNoCase(id.text, wanted);
}

bool TypeMatches(const platform::ResourceId& id, LPCSTR wanted) {
  // An ICON resource holds the whole icon file, so both icon types find it.
  if (wanted == RT_ICON) return Matches(id, RT_GROUP_ICON) || Matches(id, RT_ICON);
  return Matches(id, wanted);
}

// A resource handle is the address of its table entry. The range check turns down a handle that
// came from another module's table.
const platform::ResourceEntry* EntryOf(HINSTANCE instance, HRSRC resource) {
  const platform::ResourceTable* table = TableOf(instance);
  if (table == nullptr || resource == nullptr) return nullptr;
  auto* entry = reinterpret_cast<const platform::ResourceEntry*>(resource);
  if (entry < table->entries || entry >= table->entries + table->count) return nullptr;
  return entry;
}

}  // namespace

namespace platform {

// Looks for the same live table first, so that a repeated call gets its old handle, then takes a
// retired slot, and grows the list last. A handle value can therefore come back for a different
// module.
HINSTANCE RegisterModule(const ResourceTable& table) {
  auto& modules = Modules();
  for (std::size_t i = 0; i < modules.size(); ++i) {
    // Tables are the same when address and count agree; their contents are not compared.
    if (modules[i].live && modules[i].table.entries == table.entries &&
        modules[i].table.count == table.count) {
      return HandleOf(i);
    }
  }
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (!modules[i].live) {
      modules[i] = Module{table, true};
      return HandleOf(i);
    }
  }
  modules.push_back(Module{table, true});
  return HandleOf(modules.size() - 1);
}

void UnregisterModule(HINSTANCE instance) {
  auto& modules = Modules();
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (HandleOf(i) == instance) modules[i].live = false;
  }
}

namespace kernel {

// The span borrows the entry's bytes. It is empty both for a missing resource and for one of size
// zero.
std::span<const BYTE> FindResourceData(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  HRSRC resource = FindResource(instance, name, type);
  if (resource == nullptr) return {};
  auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
  return {entry->data, entry->size};
}

}  // namespace kernel
}  // namespace platform

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  const platform::ResourceTable* table = TableOf(instance);
  if (table == nullptr || name == nullptr || type == nullptr) return nullptr;
  // The first match wins, so the order of the entries decides between duplicates.
  for (std::size_t i = 0; i < table->count; ++i) {
    const platform::ResourceEntry& entry = table->entries[i];
    if (TypeMatches(entry.type, type) && Matches(entry.name, name)) {
      return reinterpret_cast<HRSRC>(const_cast<platform::ResourceEntry*>(&entry));
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
  const platform::ResourceEntry* entry = EntryOf(instance, resource);
  if (entry == nullptr) return nullptr;
  return platform::kernel::NewResourceHandle(entry->data, entry->size);
}

LPVOID LockResource(HGLOBAL resource) {
  return GlobalLock(resource);
}

// Zero means either an empty resource or a handle that is not in this module's table.
DWORD SizeofResource(HINSTANCE instance, HRSRC resource) {
  const platform::ResourceEntry* entry = EntryOf(instance, resource);
  return entry == nullptr ? 0 : static_cast<DWORD>(entry->size);
}

// The result follows the Windows convention: FALSE means freed, TRUE means the handle was not a
// resource's.
BOOL FreeResource(HGLOBAL resource) {
  if (!platform::kernel::IsResourceHandle(resource)) return TRUE;
  GlobalFree(resource);
  return FALSE;
}

// Returns the characters copied without the terminating zero. With capacity 4, "Hello" becomes
// "Hel" and the result is 3; a missing string leaves an empty buffer and returns 0.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  auto text = platform::kernel::FindResourceData(instance, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
  int length = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1)));
  // Skipped for an empty span, whose data pointer may be null.
  if (length > 0) std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
  buffer[length] = 0;
  return length;
}

HINSTANCE GetModuleHandle(LPCSTR /*moduleName*/) {
  return Modules().empty() ? nullptr : HandleOf(0);
}

FARPROC GetProcAddress(HINSTANCE /*module*/, LPCSTR /*procName*/) {
  return nullptr;
}
