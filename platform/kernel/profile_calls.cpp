// The profile calls: each reads the file afresh, so a change made by another program (or the
// other run mode) is seen at once.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/kernel.h"
#include "platform/kernel/profile_batch.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/profile_file.h"

namespace {

using platform::profile::Document;

// Nothing when there is no place for the file, or when it exists but cannot be read: the
// reason is then kept for platform::LastProfileError, which is "" after a read that worked.
std::optional<Document> Load(LPCSTR file) {
  auto path = platform::profile::ResolvePath(file);
  if (!path) {
    platform::profile::SetLastError("");
    return std::nullopt;
  }
  if (const platform::profile::Batch* batch = platform::profile::OpenBatch(*path); batch && batch->document)
    return *batch->document;
  auto bytes = platform::profile::ReadFile(*path);
  if (!bytes) return std::nullopt;
  platform::profile::SetLastError("");
  return Document::Parse(*bytes);
}

// Applies the write to the document; false when nothing changed.
bool Edit(Document& document, LPCSTR section, LPCSTR key, LPCSTR value) {
  if (key == nullptr) return document.DeleteSection(section);
  if (value == nullptr) return document.DeleteKey(section, key);
  document.Set(section, key, value);
  return true;
}

int Copy(std::string_view text, LPSTR buffer, int size) {
  int length = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
  buffer[length] = 0;
  return length;
}

// Names separated by zeros, the list ended by one more. A list cut by the buffer ends with
// two zeros, and the count is then size - 2, as in Windows.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
  std::string list;
  for (const std::string& name : names) list.append(name).push_back(0);
  auto room = static_cast<std::size_t>(size);
  if (list.size() + 1 <= room) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = 0;
    if (list.empty() && room >= 2) buffer[1] = 0;
    return static_cast<int>(list.size());
  }
  if (room < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::memcpy(buffer, list.data(), room - 2);
  buffer[room - 2] = 0;
  buffer[room - 1] = 0;
  return size - 2;
}

// Text that would break the line structure of the file: another program's section or key
// could be forged, or this key lost on reading.
bool Writable(LPCSTR section, LPCSTR key, LPCSTR value) {
  auto hasLineEnd = [](LPCSTR text) { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; };
  if (hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value)) return false;
  if (std::strchr(section, ']') != nullptr) return false;
  if (key != nullptr) {
    std::string_view name = key;
    std::size_t first = name.find_first_not_of(" \t");
    if (name.find('=') != std::string_view::npos || first == std::string_view::npos || name[first] == '[' ||
        name[first] == ';') {
      return false;
    }
  }
  return true;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
  auto document = Load(file);
  if (!document || section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
  auto value = document->Get(section, key);
  if (!value) return static_cast<UINT>(defaultValue);
  UINT number = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    number = (number * 10 + static_cast<UINT>(c - '0')) & 0xFFFF;
  }
  return number;
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR file) {
  if (buffer == nullptr || size <= 0) return 0;
  auto document = Load(file);
  if (document && section == nullptr) return CopyList(document->Sections(), buffer, size);
  if (document && key == nullptr) return CopyList(document->Keys(section), buffer, size);
  std::optional<std::string> value;
  if (document && section != nullptr && key != nullptr) value = document->Get(section, key);
  if (value) return Copy(*value, buffer, size);
  return Copy(defaultValue == nullptr ? "" : defaultValue, buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  auto path = platform::profile::ResolvePath(file);
  if (!path) {
    platform::profile::SetLastError(std::string("no place for the profile file \"") + (file ? file : "") +
                                    "\"");
    return FALSE;
  }
  if (section == nullptr || !Writable(section, key, value)) {
    platform::profile::SetLastError("a section, key or value that cannot stand in a profile file");
    return FALSE;
  }
  if (platform::profile::Batch* batch = platform::profile::OpenBatch(*path)) {
    if (!batch->document) {
      platform::profile::SetLastError(batch->readError);
      return FALSE;
    }
    batch->changed = Edit(*batch->document, section, key, value) || batch->changed;
    return TRUE;
  }
  // A file that could not be read is never written over: it may hold what it had.
  auto bytes = platform::profile::ReadFile(*path);
  if (!bytes) return FALSE;
  Document document = Document::Parse(*bytes);
  if (!Edit(document, section, key, value)) return TRUE;
  return platform::profile::ReplaceFile(*path, document.Serialize()) ? TRUE : FALSE;
}
