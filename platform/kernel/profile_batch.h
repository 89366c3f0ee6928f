// The batch of profile writes that BeginProfileBatch opens: the file as read at the beginning,
// edited in memory until EndProfileBatch writes it in one replacement.
#pragma once

#include <optional>
#include <string>

#include "platform/kernel/profile_document.h"

namespace platform::profile {

struct Batch {
  std::string path;
  std::optional<Document> document;  // nothing when the file could not be read
  std::string readError;
  bool changed = false;
};

// The batch open for this path; null when none is.
Batch* OpenBatch(const std::string& path);

}  // namespace platform::profile
