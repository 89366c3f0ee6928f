// Checks and housekeeping around the place of a profile file: who may write it, where a link
// leads, and the temporary files that a replacement leaves when its writer is killed.
#pragma once

#include <optional>
#include <string>

namespace platform::profile {

// False, with the reason kept for LastProfileError, when the file's folder or the file itself
// (when it exists) belongs to another user than this one and root, or others may write it:
// such a profile could hold anyone's settings or password.
bool SafelyOwned(const std::string& path);
// The file a link leads to, the path itself when it is not a link; nothing (reason kept) for a
// link that leads nowhere.
std::optional<std::string> FollowLink(const std::string& path);
// Temporary files of a replacement are named this, then the writer's process id, a dot and
// six characters of mkstemp.
std::string TemporaryPrefix(const std::string& path);
// Removes the temporary files of writers that no longer run, or that were last written to an
// hour ago or more.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace platform::profile
