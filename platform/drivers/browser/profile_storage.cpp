// Profile files in the browser's storage (localStorage), one item for each file's path. A
// storage the browser refuses, or one that is full, is told to the page in one line; the
// reason is kept for platform::LastProfileError, as a file's would be.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/kernel/profile_file.h"

// clang-format off
// The item's bytes, one character each, as malloc'ed text; null (and *refused set) when the
// storage cannot be read, null alone when there is no such item.
EM_JS(char*, marbeck_storage_get, (const char* key, int* length, int* refused), {
  let value = null;
  try {
    value = window.localStorage.getItem(UTF8ToString(key));
  } catch (error) {
    HEAP32[refused >> 2] = 1;
    if (Module.marbeckStorageProblem) Module.marbeckStorageProblem('read', String(error));
    return 0;
  }
  if (value === null) return 0;
  const bytes = _malloc(value.length + 1);
  for (let i = 0; i < value.length; ++i) HEAPU8[bytes + i] = value.charCodeAt(i) & 0xFF;
  HEAP32[length >> 2] = value.length;
  return bytes;
});

EM_JS(int, marbeck_storage_set, (const char* key, const char* bytes, int length), {
  let value = "";
  for (let i = 0; i < length; i += 8192)
    value += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + 8192)));
  try {
    window.localStorage.setItem(UTF8ToString(key), value);
    return 1;
  } catch (error) {
    if (Module.marbeckStorageProblem) Module.marbeckStorageProblem('write', String(error));
    return 0;
  }
});
// clang-format on

namespace platform::profile {

std::optional<std::string> ReadFile(const std::string& path) {
  int length = 0, refused = 0;
  std::unique_ptr<char, decltype(&std::free)> bytes(marbeck_storage_get(path.c_str(), &length, &refused),
                                                    &std::free);
  if (refused != 0) {
    SetLastError("cannot read " + path + ": the browser refuses its storage");
    return std::nullopt;
  }
  return bytes ? std::string(bytes.get(), static_cast<std::size_t>(length)) : std::string();
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  if (marbeck_storage_set(path.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 0) {
    SetLastError("cannot write " + path + ": the browser's storage is full or refused");
    return false;
  }
  SetLastError("");
  return true;
}

}  // namespace platform::profile
