#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/kernel/resource_table.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "settings/shell_strings.h"
#include "shell/password_encoding.h"
#include "shell/password_store.h"
#include "tests/support/temp_config_dir.h"

namespace {

class PasswordStore : public testing::Test {
 protected:
  void SetUp() override {
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    loadShellStrings();
  }
  static std::string Stored() {
    char stored[kStoredPasswordCapacity];
    ReadStoredPassword(stored);
    return stored;
  }
  static std::string Encoded(std::string text) {
    encodePassword(text.data());
    return text;
  }
  test_support::TempConfigDir dir;
};

TEST_F(PasswordStore, KeepsOnlyASaltedArgon2idHash) {
  std::string reason;
  ASSERT_TRUE(StorePassword(Encoded("Kelp").c_str(), &reason)) << reason;
  const std::string first = Stored();
  EXPECT_EQ(first.rfind("$argon2id$", 0), 0u) << first;
  EXPECT_EQ(dir.Read("control.ini").find(Encoded("Kelp")), std::string::npos);
  EXPECT_NE(dir.Read("control.ini").find("[ScreenSaver]\nPassword=$argon2id$"), std::string::npos);
  EXPECT_TRUE(PasswordMatches(first.c_str(), Encoded("kELP").c_str()));
  for (const char* wrong : {"", "Kel", "Kelps", "Klep"}) {
    EXPECT_FALSE(PasswordMatches(first.c_str(), Encoded(wrong).c_str())) << wrong;
  }
  ASSERT_TRUE(StorePassword(Encoded("Kelp").c_str(), &reason));
  EXPECT_NE(Stored(), first);  // a fresh salt each time
}

TEST_F(PasswordStore, EmptyMeansNoPassword) {
  std::string reason;
  ASSERT_TRUE(StorePassword(Encoded("Kelp").c_str(), &reason));
  ASSERT_TRUE(StorePassword("", &reason));
  EXPECT_EQ(Stored(), "");
  EXPECT_NE(dir.Read("control.ini").find("Password=\n"), std::string::npos);
  EXPECT_TRUE(PasswordMatches("", ""));
  EXPECT_FALSE(PasswordMatches("", Encoded("a").c_str()));
}

// A value written by an older version holds the encoded text itself.
TEST_F(PasswordStore, OlderEncodedValuesStillWork) {
  const std::string old = Encoded("Coral");
  dir.Write("control.ini", "[ScreenSaver]\nPassword=" + old + "\n");
  ASSERT_EQ(Stored(), old);
  EXPECT_FALSE(IsPasswordHash(old.c_str()));
  std::string lower = old;
  for (char& c : lower) c = static_cast<char>(tolower(c));
  EXPECT_TRUE(PasswordMatches(Stored().c_str(), lower.c_str()));  // without regard to case
  EXPECT_TRUE(PasswordMatches(Stored().c_str(), Encoded("cORAL").c_str()));
  EXPECT_FALSE(PasswordMatches(Stored().c_str(), Encoded("Corals").c_str()));
  // A hash-looking prefix that is no valid hash matches nothing.
  EXPECT_FALSE(PasswordMatches("$argon2id$broken", "$argon2id$broken"));
}

TEST_F(PasswordStore, AFailedWriteSaysWhy) {
  dir.Write("plain", "a file, not a folder");
  ::setenv("MARBECK_CONFIG_DIR", (dir.path() + "/plain/config").c_str(), 1);
  std::string reason;
  EXPECT_FALSE(StorePassword(Encoded("Kelp").c_str(), &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(reason, platform::LastProfileError());
}

}  // namespace
