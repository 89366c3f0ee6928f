// A fresh configuration folder for one test: the program's identity is the saver's, and its
// MARBECK_CONFIG_DIR points at the folder while the object lives; the folder is removed with
// everything in it afterwards.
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
