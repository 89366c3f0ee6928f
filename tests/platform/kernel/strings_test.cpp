/*
 * Pins down the ANSI string calls, wsprintf and the seeded random generator by comparing them with
 * fixed results. The string tests work on single bytes above 0x7F as well as on ASCII. The random
 * tests share the generator's global state, so each seeds it before drawing.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/crt.h"
#include "platform/kernel.h"

namespace {

TEST(AnsiStrings, UpperCasesTheWindowsCharacterSet) {
  // Most accented letters drop by 0x20, as E0 to C0, but FF goes to 9F and 9A, 9C and 9E drop by
  // 0x10. F7, DF and B5 have no capital in this code page and must stay.
  char text[] = "abz \xE0\xE9\xFE\xF7\xFF\x9A\x9C\x9E\xDF\xB5 1";
  AnsiUpper(text);
  EXPECT_STREQ(text, "ABZ \xC0\xC9\xDE\xF7\x9F\x8A\x8C\x8E\xDF\xB5 1");
  // No terminating null here: the count of 2 alone bounds the work, so the c stays small.
  char buffer[] = {'a', 'b', 'c'};
  EXPECT_EQ(AnsiUpperBuff(buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 3), "ABc");
  // A pointer value this small is taken as a single character, and the capital comes back in the
  // pointer itself.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(std::uintptr_t{'q'}))),
            std::uintptr_t{'Q'});
}

TEST(AnsiStrings, CompareWithoutRegardToCase) {
  EXPECT_EQ(lstrcmpi("Secret\xE9", "sECRET\xC9"), 0);
  EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
  EXPECT_GT(lstrcmpi("abcd", "ABC"), 0);
  EXPECT_EQ(lstrlen("four"), 4);
  char copy[8];
  EXPECT_STREQ(lstrcpy(copy, "copy"), "copy");
}

TEST(Wsprintf, FormatsTheConversionsInUse) {
  struct {
    std::string (*format)();
    const char* expected;
  } cases[] = {
      {[] {
         char b[64];
         wsprintf(b, "grondel%c_image", 'L');
         return std::string(b);
       },
       "grondelL_image"},
      {[] {
         char b[64];
         wsprintf(b, "fish%d%c_mask", 3, 'R');
         return std::string(b);
       },
       "fish3R_mask"},
      {[] {
         char b[64];
         wsprintf(b, "%u,%u,%u", 51u, 255u, 204u);
         return std::string(b);
       },
       "51,255,204"},
      {[] {
         char b[64];
         wsprintf(b, "%d|%ld|%lu", -7, LONG{-2147483647 - 1}, DWORD{4294967295u});
         return std::string(b);
       },
       "-7|-2147483648|4294967295"},
      {[] {
         char b[64];
         wsprintf(b, "%x %X %#x %04x %-3d| %5s|%.2s", 0xBEEFu, 0xBEEFu, 255u, 10u, 7, "ab", "xyz");
         return std::string(b);
       },
       "beef BEEF 0xff 000a 7  |    ab|xy"},
      {[] {
         char b[64];
         wsprintf(b, "100%% %s", static_cast<const char*>(nullptr));
         return std::string(b);
       },
       "100% (null)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected);
}

TEST(Wsprintf, NeverWritesMoreThan1024Bytes) {
  // Either string alone would overrun the limit. 1023 characters and the null fill bytes 0 to
  // 1023, so the # at 1024 must survive.
  std::string big(5000, 'x');
  std::vector<char> buffer(2048, '#');
  EXPECT_EQ(wsprintf(buffer.data(), "%s%s", big.c_str(), big.c_str()), 1023);
  EXPECT_EQ(buffer[1023], 0);
  EXPECT_EQ(buffer[1024], '#');
  // The limit holds for padding too, not just for copied strings.
  EXPECT_EQ(wsprintf(buffer.data(), "%999999999d", 5), 1023);
}

TEST(Random, FirstValuesFromKnownSeeds) {
  // Worked by hand from state = state * 214013 + 2531011 mod 2^32, result = bits 16..30:
  // seed 1: states 2745024, 3357800067, 415139642, 3884216597, 3403800452.
  crt::srand(1);
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(crt::rand(), expected);
  crt::srand(0);
  EXPECT_EQ(crt::rand(), 38);  // 2531011 >> 16
  crt::srand(0xFFFF);          // 65535 * 214013 = 14025341955; + 2531011 mod 2^32 = 1142971078
  EXPECT_EQ(crt::rand(), 17440);
}

TEST(Random, SeedOverrideReplacesTheNextSeedOnly) {
  platform::SetSeedOverride(1);
  // The override wins over 12345, giving seed 1's first value, and is then used up: the next
  // srand(0) gives 38 again.
  crt::srand(12345);
  EXPECT_EQ(crt::rand(), 41);
  crt::srand(0);
  EXPECT_EQ(crt::rand(), 38);
}

}  // namespace
