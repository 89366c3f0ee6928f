/*
 * Derives a lock file's path from the environment and the display's name, then guards the display
 * with an exclusive flock() on that file. The path is fixed at construction; Acquire opens and
 * locks the file and keeps the descriptor only when it got the lock. Closing that descriptor in
 * the destructor gives the lock up, while the file itself stays.
 */
#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The configuration folder of the profile files.
std::string ConfigFolder() {
  if (std::string dir = Env("MARBECK_CONFIG_DIR"); !dir.empty()) return dir;
  if (std::string dir = Env("XDG_CONFIG_HOME"); !dir.empty()) return dir + "/marbeck";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.config/marbeck";
  return "";
}

// ":0" and ":0.0" name one display, whose screens one saver covers: the screen goes.
std::string DisplayName(std::string name) {
  const std::size_t colon = name.rfind(':');
  const std::size_t dot = name.rfind('.');
  // A screen is cut off only when digits stand between the colon and the dot and after it. In
  // "pc.lan:0" the last dot comes before the colon, so the name stays whole.
  if (colon == std::string::npos || dot == std::string::npos || dot < colon + 2 || dot + 1 == name.size())
    return name;
  auto digits = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  };
  if (digits(colon + 1, dot) && digits(dot + 1, name.size())) name.resize(dot);
  return name;
}

// The display's name becomes part of a file name: keep it to harmless characters.
std::string DisplayTag(std::string tag) {
  for (char& c : tag) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!plain) c = '_';
  }
  return tag;
}

}  // namespace

std::string SingleInstanceLock::LockPath() {
  return LockPath("marbeck-saver", Env("DISPLAY"));
}

// With DISPLAY set to ":0.0" the default name gives "marbeck-saver_0.lock". The result is empty
// when no folder can be found.
std::string SingleInstanceLock::LockPath(const std::string& name, const std::string& display) {
  std::string folder = Env("XDG_RUNTIME_DIR");
  if (folder.empty()) folder = ConfigFolder();
  if (folder.empty()) return "";
  return folder + "/" + name + DisplayTag(DisplayName(display)) + ".lock";
}

SingleInstanceLock::SingleInstanceLock(std::string name, std::string display)
    : path_(LockPath(name, display)) {}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) close(fd_);
}

bool SingleInstanceLock::Acquire() {
  if (fd_ >= 0) return true;
  const std::string& path = path_;
  if (path.empty()) return true;
  const std::string folder = path.substr(0, path.rfind('/'));
  mkdir(folder.c_str(), 0700);  // the configuration folder may not exist yet
  // The lock belongs to the open file, which a child process would inherit; O_CLOEXEC keeps a
  // program started from here from holding it on after this one ends.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which may change it.
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
  }
  fd_ = fd;
  return true;
}
