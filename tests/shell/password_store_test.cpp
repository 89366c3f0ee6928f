/*
 * Checks how a password is kept in the profile and how a typed one is compared with it.
 * StorePassword takes the encoded text and writes a hash, ReadStoredPassword brings the value
 * back, and the comparing calls take that stored value first and the encoded attempt second. Each
 * test has its own configuration folder, so no password carries over from one to the next. The
 * memory test lowers a limit of its process and therefore does so in a child.
 */
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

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
  // The module comes first, as the strings are loaded from its resources.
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
  // Near misses: nothing, a letter short, a letter too many, and the right letters in another
  // order.
  for (const char* wrong : {"", "Kel", "Kelps", "Klep"}) {
    EXPECT_FALSE(PasswordMatches(first.c_str(), Encoded(wrong).c_str())) << wrong;
  }
  // Storing the same password again gives another value, so two stored values cannot be compared
  // to tell whether the passwords are equal; only PasswordMatches can.
  ASSERT_TRUE(StorePassword(Encoded("Kelp").c_str(), &reason));
  EXPECT_NE(Stored(), first);  // a fresh salt each time
}

TEST_F(PasswordStore, EmptyMeansNoPassword) {
  std::string reason;
  ASSERT_TRUE(StorePassword(Encoded("Kelp").c_str(), &reason));
  // Empty text is not hashed but stored as it is, and only an empty attempt matches it.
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
  // The case is changed in the encoded text here, not in the typed word, so the comparison itself
  // must ignore it.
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
  // The reason is passed on from the profile code word for word.
  EXPECT_EQ(reason, platform::LastProfileError());
}

// Exits 0 when the check could not be made, the reason on the standard error.
void CheckWithCappedMemory(const std::string& stored, const std::string& encoded) {
  // The first number in statm is the size of the whole address space in pages, the same thing
  // RLIMIT_AS limits. With 5000 pages of 4096 bytes the cap is 20480000 + 16777216 = 37257216
  // bytes, which leaves 16 MiB where the hash needs 64.
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) std::_Exit(2);
  std::fclose(statm);
  const rlim_t cap = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (16u << 20);
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
  std::string why;
  const PasswordCheck check = CheckPassword(stored.c_str(), encoded.c_str(), &why);
  std::fprintf(stderr, "%s\n", why.c_str());
  // Leaves without running destructors or exit handlers, which might need memory. The reason is
  // not lost, as the standard error is not held back in a buffer.
  std::_Exit(check == PasswordCheck::kUnchecked ? 0 : 1);
}

// The right password with too little memory for the hash (ulimit -v): that is no wrong
// password. Run in a child, whose address space is then capped a little above what it uses.
TEST_F(PasswordStore, TooLittleMemoryForTheHashIsNoWrongPassword) {
  std::string reason;
  ASSERT_TRUE(StorePassword(Encoded("Kelp").c_str(), &reason)) << reason;
  // Hashed and read back before the child starts, while there is still memory for it.
  const std::string stored = Stored();
  EXPECT_EXIT(CheckWithCappedMemory(stored, Encoded("Kelp")), testing::ExitedWithCode(0),
              "not enough memory to check it: 64 MiB");
  // The cap ended with the child, so the same check succeeds here and a wrong password is again
  // told apart from an unchecked one.
  EXPECT_EQ(CheckPassword(stored.c_str(), Encoded("Kelp").c_str(), &reason), PasswordCheck::kMatch);
  EXPECT_EQ(CheckPassword(stored.c_str(), Encoded("Reef").c_str(), &reason), PasswordCheck::kMismatch);
}

}  // namespace
