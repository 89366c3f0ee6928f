// LoadIcon and the icons the platform keeps: pixels that the dialogs draw.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/dib_reader.h"
#include "platform/kernel/resource_lookup.h"

namespace {

struct Icon {
  HICON__ handle{};  // its address is the HICON
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Icons live until the program ends, as the icons of a module did; loading one twice gives
// the same handle.
struct IconStore {
  // Held by pointer so that growth of the vector moves no Icon: the handles are addresses inside
  // them.
  std::vector<std::unique_ptr<Icon>> icons;
  std::map<std::pair<const void*, std::string>, HICON> loaded;  // by resource data and name
  std::map<std::string, HICON> system;
};

IconStore& Store() {
  static IconStore store;
  return store;
}

HICON Keep(int width, int height, std::vector<std::uint32_t> pixels) {
  auto icon = std::make_unique<Icon>();
  icon->width = width;
  icon->height = height;
  icon->pixels = std::move(pixels);
  // Taken before the move empties the pointer; the move passes on ownership and leaves the Icon at
  // its address.
  HICON handle = &icon->handle;
  Store().icons.push_back(std::move(icon));
  return handle;
}

// Names that differ only in case share a key: "Main" and "MAIN" both give "MAIN". An integer id
// such as 101 gives "#101"; it must be sorted out first, since it is no pointer to text.
std::string KeyOf(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  std::string key = name;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (name == nullptr) return nullptr;
  IconStore& store = Store();
  // A null instance asks for the icons that RegisterSystemIcon filed; an unknown name gives null.
  if (instance == nullptr) {
    auto found = store.system.find(KeyOf(name));
    return found == store.system.end() ? nullptr : found->second;
  }
  auto file = platform::kernel::FindResourceData(instance, name, RT_GROUP_ICON);
  if (file.empty()) return nullptr;
  auto key = std::pair{static_cast<const void*>(file.data()), KeyOf(name)};
  if (auto found = store.loaded.find(key); found != store.loaded.end()) return found->second;
  auto image = platform::kernel::ReadIconFile(file);
  if (!image) return nullptr;
  HICON icon = Keep(image->width, image->height, std::move(image->pixels));
  // Only an icon that was read is filed, so a failed load is tried afresh next time.
  store.loaded[key] = icon;
  return icon;
}

namespace platform {

IconImage GetIconImage(HICON handle) {
  // Compares addresses without reading through the handle, so a null or unknown one gives the
  // empty image. The pixels returned still belong to the store.
  for (const auto& icon : Store().icons) {
    if (&icon->handle == handle) return {icon->width, icon->height, icon->pixels.data()};
  }
  return {};
}

HICON CreateIconFromPixels(int width, int height, const std::uint32_t* argb) {
  if (width <= 0 || height <= 0 || argb == nullptr) return nullptr;
  // The pixels are copied, so the caller's buffer need not outlive the call.
  return Keep(width, height,
              std::vector<std::uint32_t>(argb, argb + static_cast<std::size_t>(width) * height));
}

void RegisterSystemIcon(LPCSTR id, HICON icon) {
  Store().system[KeyOf(id)] = icon;
}

}  // namespace platform
