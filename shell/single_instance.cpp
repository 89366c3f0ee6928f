/*
 * Locks a file whose path is fixed at construction from a folder, a kind and a display server.
 * Constructing an object touches no file; Acquire opens and locks it, then keeps the descriptor in
 * fd_, which both holds the lock and records that it is held. The destructor closes it.
 */
#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/environment.h"
#include "shell/display_server.h"

namespace {

// The configuration folder of the profile files.
std::string ConfigFolder() {
  if (std::string dir = platform::EnvironmentValue("MARBECK_CONFIG_DIR"); !dir.empty()) return dir;
  if (std::string dir = platform::EnvironmentValue("XDG_CONFIG_HOME"); !dir.empty()) return dir + "/marbeck";
  if (std::string home = platform::EnvironmentValue("HOME"); !home.empty()) return home + "/.config/marbeck";
  return "";
}

// The server's name becomes part of a file name: keep it to harmless characters.
std::string ServerTag(std::string tag) {
  for (char& c : tag) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    // A slash is replaced too, so the tag cannot add a folder level; ":0" becomes "_0".
    if (!plain) c = '_';
  }
  return tag;
}

}  // namespace

std::string SingleInstanceLock::LockPath(const std::string& name, const std::string& server) {
  std::string folder = platform::EnvironmentValue("XDG_RUNTIME_DIR");
  if (folder.empty()) folder = ConfigFolder();
  if (folder.empty()) return "";
  return folder + "/" + name + ServerTag(server) + ".lock";
}

SingleInstanceLock::SingleInstanceLock()
    : SingleInstanceLock("marbeck-saver-", shell::SessionDisplayServer()) {}

SingleInstanceLock::SingleInstanceLock(std::string name, std::string server)
    : path_(LockPath(name, server)) {}

SingleInstanceLock::~SingleInstanceLock() {
  // Closing gives up the lock but leaves the file, since removing it could let two processes lock
  // different files at one path.
  if (fd_ >= 0) close(fd_);
}

SingleInstanceLock::Outcome SingleInstanceLock::Acquire(std::string* error) {
  // Opening the file again would clash with this object's own lock, because flock belongs to the
  // open file and not to the process.
  if (fd_ >= 0) return Outcome::kTaken;
  auto fail = [&](Outcome outcome, const std::string& reason) {
    if (error != nullptr) *error = reason;
    return outcome;
  };
  if (path_.empty())
    return fail(Outcome::kFailed,
                "there is no folder for the instance lock: neither XDG_RUNTIME_DIR nor HOME is set");
  const std::string folder = path_.substr(0, path_.rfind('/'));
  // Makes the last level only; the result is ignored because an existing folder is normal and a
  // real failure shows up in open.
  mkdir(folder.c_str(), 0700);  // the configuration folder may not exist yet
  // O_CLOEXEC stops a program executed later from inheriting the descriptor, which would keep the
  // lock held.
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0)
    return fail(Outcome::kFailed, "cannot open the instance lock " + path_ + ": " + std::strerror(errno));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may change errno.
    const int cause = errno;
    close(fd);
    if (cause == EWOULDBLOCK) return fail(Outcome::kHeldElsewhere, "another process holds " + path_);
    return fail(Outcome::kFailed, "cannot lock " + path_ + ": " + std::strerror(cause));
  }
  fd_ = fd;
  return Outcome::kTaken;
}
