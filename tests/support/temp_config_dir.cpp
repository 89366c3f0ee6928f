/*
 * Creates a uniquely named folder, points the program's configuration variable at it, and undoes
 * both on destruction.
 */
#include "tests/support/temp_config_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/identity.h"

namespace test_support {

TempConfigDir::TempConfigDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "marbeck-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs a writable buffer.
  path_ = ::mkdtemp(pattern.data());
  platform::SetProgramIdentity(
      {.name = "marbeck", .configVariable = "MARBECK_CONFIG_DIR", .windowTitle = "test"});
  ::setenv("MARBECK_CONFIG_DIR", path_.c_str(), 1);
}

TempConfigDir::~TempConfigDir() {
  ::unsetenv("MARBECK_CONFIG_DIR");
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// A missing file reads as an empty string.
std::string TempConfigDir::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TempConfigDir::Write(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so the bytes can be read back at
  // once.
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

}  // namespace test_support
