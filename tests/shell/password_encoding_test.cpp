#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "shell/password_encoding.h"
#include "tests/support/temp_config_dir.h"

namespace {

std::string Encoded(std::string text) {
  encodePassword(text.data());
  return text;
}

// Every writer and reader of the shared key must produce these.
TEST(PasswordEncoding, FixedVectors) {
  struct Case {
    const char* typed;
    const char* encoded;
  };
  const Case cases[] = {
      {"", ""},
      {"A", "j"},    // one character: the forward pass only, at the edge position
      {"AB", "A*"},  // both passes
      {"a", "j"},
      {"ABC", "kiC"},  // a middle position in both passes; the last step at position 0 is refused
  };
  for (const Case& c : cases) EXPECT_EQ(Encoded(c.typed), c.encoded) << c.typed;
  EXPECT_EQ(Encoded("Secret 20 characters"), Encoded("SECRET 20 CHARACTERS"));
}

TEST(PasswordEncoding, UpperCasesAccentedLettersToo) {
  EXPECT_EQ(Encoded("\xE9t\xE9"), Encoded("\xC9T\xC9"));  // code page 1252: e acute and E acute
  EXPECT_NE(Encoded("ETE"), Encoded("\xC9T\xC9"));
}

// Passwords of printable characters encode to characters a profile value holds unchanged:
// they round-trip through the file exactly, whatever the length.
TEST(PasswordEncoding, StaysWithinTheProfileSafeSet) {
  test_support::TempConfigDir dir;
  std::mt19937 random(7);
  for (int trial = 0; trial < 500; ++trial) {
    std::string typed;
    const int length = 1 + trial % kPasswordLength;
    for (int i = 0; i < length; ++i) typed += static_cast<char>('!' + random() % 94);
    const std::string encoded = Encoded(typed);
    ASSERT_EQ(encoded.size(), typed.size());
    for (unsigned char c : encoded) ASSERT_TRUE(IsEncodedCharacter(c)) << typed;
    ASSERT_TRUE(WritePrivateProfileString("S", "K", encoded.c_str(), "control.ini"));
    char back[64];
    GetPrivateProfileString("S", "K", "", back, sizeof back, "control.ini");
    ASSERT_EQ(back, encoded) << typed;
  }
}

TEST(PasswordEncoding, SetLeavesOutWhatAProfileCannotHold) {
  // tab, blank, "=", "[", "]", delete, no-break space
  for (int c : {0, 9, 0x20, 0x3D, 0x5B, 0x5D, 0x7F, 0xA0})
    EXPECT_FALSE(IsEncodedCharacter(static_cast<BYTE>(c))) << c;
  for (int c : {0x21, 0x41, 0x7A, 0x7E, 0x3B}) EXPECT_TRUE(IsEncodedCharacter(static_cast<BYTE>(c))) << c;
}

}  // namespace
