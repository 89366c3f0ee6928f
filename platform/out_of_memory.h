// A failed allocation that says what it was for. The platform throws it where one allocation
// is large enough to be the one that fails (a window's store of a screen's size), so that the
// program can say what could not be had.
#pragma once

#include <new>
#include <string>

namespace platform {

class OutOfMemory : public std::bad_alloc {
 public:
  explicit OutOfMemory(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

}  // namespace platform
