// One full-screen saver per display server, and one idle watcher per session: a lock file held
// with flock() for the life of the holder. The kernel drops the lock when the holder exits,
// however it ends, so a crashed saver never blocks the next one. The lock fails closed: a lock
// that cannot be taken, for whatever reason, is not held.
#pragma once

#include <string>

class SingleInstanceLock {
 public:
  enum class Outcome {
    kTaken,
    kHeldElsewhere,  // another process holds it
    kFailed,         // the lock file cannot be made or locked
  };

  // The saver's lock for the display server the session shows on.
  SingleInstanceLock();
  // A lock of another kind (`name`, e.g. "marbeck-idle-") for a display server's name, as
  // shell::SessionDisplayServer() gives it.
  SingleInstanceLock(std::string name, std::string server);
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  ~SingleInstanceLock();

  // Anything but kTaken comes with a one-line reason in `error` when it is given.
  Outcome Acquire(std::string* error = nullptr);
  bool Held() const { return fd_ >= 0; }

  // $XDG_RUNTIME_DIR, else the configuration folder, with a file named for the server; empty
  // when neither folder is known.
  static std::string LockPath(const std::string& name, const std::string& server);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};
