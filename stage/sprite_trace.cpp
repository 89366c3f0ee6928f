/*
 * Labels trace events with a sprite's run-time class and the top left corner of its bounds. Each
 * class name is worked out once and then kept in a map.
 */
#include "stage/sprite_trace.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "stage/sprite.h"

namespace {

// The returned text stays valid because entries are never removed and map nodes do not move.
const char* KindName(const std::type_info& type) {
  static std::map<const std::type_info*, std::string> names;
  auto [entry, added] = names.try_emplace(&type);
  if (added) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? demangled.get() : type.name();
    constexpr std::string_view kSuffix = "Sprite";
    // The strict comparison keeps the base class itself as "sprite" instead of an empty name.
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    entry->second = std::move(name);
  }
  return entry->second.c_str();
}
}  // namespace

void TraceSprite(const char* event, const Sprite& sprite) {
  if (!Tracing()) return;
  Trace(event, {{"kind", KindName(typeid(sprite))}, {"x", sprite.bounds.left}, {"y", sprite.bounds.top}});
}
