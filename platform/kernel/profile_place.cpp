/*
 * Decides whether a profile's place may be used and clears up after interrupted replacements.
 * SafelyOwned judges the folder and then the file, and FollowLink gives the path that a
 * replacement must really write to. RemoveStaleTemporaries recognises leftovers by the name
 * pattern that TemporaryPrefix begins, and deletes those whose writer is gone or which are old.
 */
#include "platform/kernel/profile_place.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/kernel.h"
#include "platform/kernel/profile_file.h"

namespace platform::profile {
namespace {

// The age limit catches leftovers whose process id now belongs to another running process.
constexpr std::time_t kStaleSeconds = 60 * 60;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// ssh's rule for its own files: this user's or root's, and no one else may write.
bool Trusted(const struct stat& info) {
  // Mode 0644 passes and 0664 does not, whoever is in the group.
  return (info.st_uid == ::getuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool Refuse(const std::string& path) {
  SetLastError("bad owner or permissions on " + path);
  return false;
}

bool WriterGone(const std::string& pidText) {
  // Nine digits at most keep the number within a 32-bit pid_t, and digits alone rule out a minus
  // sign, with which kill would address a process group.
  if (pidText.empty() || pidText.size() > 9) return false;
  for (char c : pidText) {
    if (c < '0' || c > '9') return false;
  }
  const auto pid = static_cast<pid_t>(std::atol(pidText.c_str()));
  // Signal 0 sends nothing and only tests for the process. Any error but ESRCH, such as EPERM for
  // another user's process, means it may still run.
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

}  // namespace

bool SafelyOwned(const std::string& path) {
  struct stat info {};
  const std::string folder = FolderOf(path);
  // stat follows links, so the target is judged. A folder or file that does not exist passes,
  // which lets a first profile be created.
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && !Trusted(info)) return Refuse(folder);
  if (::stat(path.c_str(), &info) == 0 && !Trusted(info)) return Refuse(path);
  return true;
}

std::optional<std::string> FollowLink(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself; a path that does not exist yet comes back unchanged.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  // realpath allocates its result with malloc, hence the free.
  std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), &std::free);
  if (target == nullptr) {
    SetLastError("cannot follow the link " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return std::string(target.get());
}

std::string TemporaryPrefix(const std::string& path) {
  return path + ".tmp.";
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path).substr(folder.size() + 1);
  struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
  };
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // What follows the prefix: the writer's process id, a dot and mkstemp's six characters.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    // For "123.abcdef" dot is 3 and 10 - 3 - 1 = 6, so it fits the pattern.
    if (dot == std::string::npos || rest.size() - dot - 1 != 6) continue;
    const std::string full = folder + "/" + name;
    struct stat info {};
    // A link is not followed here, and only this user's regular files are ever removed.
    if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) continue;
    if (WriterGone(rest.substr(0, dot)) || now - info.st_mtime >= kStaleSeconds) ::unlink(full.c_str());
  }
}

}  // namespace platform::profile

BOOL platform::ProfileSafelyOwned(LPCSTR file) {
  auto path = platform::profile::ResolvePath(file);
  // A name that resolves to no path has nothing to check and counts as TRUE.
  return !path || platform::profile::SafelyOwned(*path) ? TRUE : FALSE;
}
