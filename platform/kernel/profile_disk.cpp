// Profile files on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_place.h"

namespace platform::profile {
namespace {

RenameFunction renameFile = &std::rename;

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

// Makes the folder and any missing parents, owner-only.
bool MakeFolder(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  std::size_t slash = folder.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolder(folder.substr(0, slash))) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  if (!SafelyOwned(path)) return std::nullopt;
  // Not blocking: a FIFO in the file's place must not hang the reader.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // A file that is not there, or a folder that is not, is an empty profile.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::string();
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    SetLastError("cannot read " + path + ": it is not a regular file");
    return std::nullopt;
  }
  std::string bytes;
  bool read = fd >= 0;
  while (read) {
    char block[8192];
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      read = got == 0;
      break;
    }
    bytes.append(block, static_cast<std::size_t>(got));
  }
  if (!read) {
    SetLastError(Reason("cannot read", path));
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  ::close(fd);
  return bytes;
}

bool ReplaceFile(const std::string& profilePath, const std::string& bytes) {
  // A profile that is a link (a dotfile manager's) keeps being one: its target is replaced.
  auto path = FollowLink(profilePath);
  if (!path || !SafelyOwned(*path)) return false;
  std::string folder = FolderOf(*path);
  if (!MakeFolder(folder)) {
    SetLastError(Reason("cannot create the folder", folder));
    return false;
  }
  RemoveStaleTemporaries(*path);
  std::string temporary = TemporaryPrefix(*path) + std::to_string(::getpid()) + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());  // owner-only, 0600
  if (fd < 0) {
    SetLastError(Reason("cannot create a file in", folder));
    return false;
  }
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int writeErrno = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    writeErrno = errno;
  }
  if (!written) {
    errno = writeErrno;
    SetLastError(Reason("cannot write", temporary));
    ::unlink(temporary.c_str());
    return false;
  }
  if (renameFile(temporary.c_str(), path->c_str()) != 0) {
    SetLastError(Reason("cannot replace", *path));
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk only with the folder.
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  SetLastError("");
  return true;
}

void SetRenameForTesting(RenameFunction rename) {
  renameFile = rename == nullptr ? &std::rename : rename;
}

}  // namespace platform::profile
