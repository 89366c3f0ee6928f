// A fresh configuration folder for one test: MARBECK_CONFIG_DIR points at it while the object
// lives, and it is removed with everything in it afterwards.
#pragma once

#include <string>

namespace test_support {

class TempConfigDir {
 public:
  TempConfigDir();
  ~TempConfigDir();
  TempConfigDir(const TempConfigDir&) = delete;
  TempConfigDir& operator=(const TempConfigDir&) = delete;

  const std::string& path() const { return path_; }
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

}  // namespace test_support
