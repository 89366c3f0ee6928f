// Where profile files live and how they are replaced: the folder from the environment, an
// owner-only folder and file, and a write that goes to a temporary file in the same folder,
// is flushed to disk and then renamed over the old file, so a crash never loses the old one.
#pragma once

#include <optional>
#include <string>

namespace platform::profile {

// The full path of a bare profile file name; nothing for names with a path separator or "..",
// or when no folder can be found.
std::optional<std::string> ResolvePath(const char* fileName);
// The file's bytes; empty when it is missing. Nothing, with the reason kept, when it exists but
// cannot be read or is not safely owned (profile_place.h): it is then no empty profile.
std::optional<std::string> ReadFile(const std::string& path);
// False when the file could not be replaced; the old file is then unchanged and the reason
// is kept for platform::LastProfileError. A link is followed and its target replaced.
bool ReplaceFile(const std::string& path, const std::string& bytes);
void SetLastError(std::string reason);

// Tests replace the final rename to show that a failure there keeps the old file whole.
using RenameFunction = int (*)(const char* from, const char* to);
void SetRenameForTesting(RenameFunction rename);

}  // namespace platform::profile
