// One full-screen saver per display, and one idle watcher per session: a lock file held with
// flock() for the life of the holder. The kernel drops the lock when the holder exits, however
// it ends, so a crashed saver never blocks the next one.
#pragma once

#include <string>

class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  // A lock of another kind (`name`, e.g. "marbeck-idle-") for the display named `display`.
  SingleInstanceLock(std::string name, std::string display);
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock();

  // False only when another process holds the lock. A lock file that cannot be made at all
  // does not keep the saver from running: it then starts unguarded.
  bool Acquire();
  bool Held() const { return fd_ >= 0; }

  // $XDG_RUNTIME_DIR, else the configuration folder, with a file named for the display.
  static std::string LockPath();
  static std::string LockPath(const std::string& name, const std::string& display);

 private:
  std::string path_ = LockPath();
  int fd_ = -1;
};
