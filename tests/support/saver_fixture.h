// A fresh start of the module on a fresh headless screen: a new stage, the real resources
// registered as the running module, the shell's strings loaded, a fresh profile folder, the
// shell's state cleared and the dialogs linked into the build in place. Whatever a test
// leaves (windows, the saver's class, the quit message) goes with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows.h"
#include "tests/support/temp_config_dir.h"

namespace shell_test {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

class SaverFixture : public ::testing::Test {
 protected:
  SaverFixture();
  ~SaverFixture() override;

  // Writes a key of the saver's own section.
  void SetProfile(const char* key, const char* value);
  // Runs what is queued without letting time pass.
  void Settle();
  // The texts of a window and of its children, the window's own first.
  static std::vector<std::string> Texts(HWND window);

  test_support::TempConfigDir config;
};

}  // namespace shell_test
