/*
 * Checks reading and writing of INI text at three depths: the parser on strings held in memory,
 * the Windows-style profile calls on control.ini in a temporary folder, and the file layer beneath
 * with its folder, permissions and rename. Two tables of cases drive the parser and the writer;
 * the remaining tests take one behaviour each. The folder comes from environment variables and the
 * program identity, and the rename hook is process-wide as well, so the order of setting, calling
 * and putting back matters within a test.
 */
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/identity.h"
#include "platform/kernel.h"
#include "platform/kernel/profile_document.h"
#include "platform/kernel/profile_file.h"
#include "tests/support/temp_config_dir.h"

namespace {

using platform::profile::Document;

struct ReadCase {
  const char* label;
  std::string file;
  const char* section;
  const char* key;
  const char* expected;  // null: absent
};

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValueAsWindowsDoes) {
  const ReadCase& c = GetParam();
  auto value = Document::Parse(c.file).Get(c.section, c.key);
  if (c.expected == nullptr) {
    // The streamed text is evaluated only when the expectation fails, which is when there is a
    // value to dereference.
    EXPECT_FALSE(value.has_value()) << *value;
  } else {
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.expected);
  }
}

// Sections of the same name are not merged: k stands in the second [S], so looking it up finds
// nothing. The accented case pairs the bytes E9 and C9, so case folding has to reach beyond ASCII.
// The zero byte is appended as a char because a literal turned into a string would end there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"plain", "[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"case of section and key", "[Screen Saver.X]\nSpeed=5\n", "SCREEN saver.x", "sPEED", "5"},
        ReadCase{"blanks around names and value", "  [ S ]  \n  Strip Delay  =  60  \n", "S", "Strip Delay",
                 "60"},
        ReadCase{"first duplicate wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        ReadCase{"first duplicate section wins", "[S]\na=1\n[S]\nk=2\n", "S", "k", nullptr},
        ReadCase{"crlf line ends", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"no final newline", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"empty value", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"key of another section", "[A]\nk=1\n[B]\n", "B", "k", nullptr},
        ReadCase{"key before any section", "k=1\n[S]\n", "S", "k", nullptr},
        ReadCase{"commented key", "[S]\n;k=1\n", "S", "k", nullptr},
        ReadCase{"accented names", "[S\xE9]\n\xE9t\xE9=1\n", "S\xC9", "\xC9T\xC9", "1"},
        ReadCase{"garbage around", std::string("\x01\xFF[") + '\0' + "]\n=\n[S]\nk=v\n\xFE", "S", "k", "v"},
        ReadCase{"megabyte line", "[S]\nk=" + std::string(1 << 20, 'x') + "\nj=2\n", "S", "j", "2"}),
    [](const testing::TestParamInfo<ReadCase>& info) {
      // Test names may hold only letters, digits and underscores, so "empty value" becomes
      // empty_value. Labels must still differ after this replacement. The cast keeps bytes above
      // 127 from reaching isalnum as negative numbers.
      std::string name = info.param.label;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ProfileRead, ValueWithZeroInsideKeepsWholeLine) {
  // The length 10 is given because the zero would otherwise end the text after "k=v": four
  // characters for the header line, three for k=v, then the zero, w and the newline.
  auto value = Document::Parse(std::string("[S]\nk=v\0w\n", 10)).Get("S", "k");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, std::string("v\0w", 3));
}

struct WriteCase {
  const char* label;
  // Null means that no file exists before the call.
  const char* before;
  const char* section;
  const char* key;    // null deletes the section
  const char* value;  // null deletes the key
  const char* after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  test_support::TempConfigDir dir;
  if (c.before != nullptr) dir.Write("control.ini", c.before);
  EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "control.ini"));
  // The whole file is compared, so a change to a line that should have been left alone fails too.
  EXPECT_EQ(dir.Read("control.ini"), c.after);
}

// A replaced line takes the key's spelling from the call, and "; x" goes with the old value
// because it is part of it. A new key goes before the blank line and the comment that lead to the
// next section. A new section is set off by a blank line, after ending an unfinished last line.
// Deleting a section takes its comments along, up to the next header.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"new file", nullptr, "S", "k", "v", "[S]\nk=v\n"},
        WriteCase{"replace in place keeps other lines", "; note\n[S]\na=1\nk=old ; x\nb=2\n[T]\nk=3\n", "s",
                  "K", "new", "; note\n[S]\na=1\nK=new\nb=2\n[T]\nk=3\n"},
        WriteCase{"add after the last key of the section", "[S]\na=1\n\n; about T\n[T]\n", "S", "k", "v",
                  "[S]\na=1\nk=v\n\n; about T\n[T]\n"},
        WriteCase{"add the section at the end", "[A]\na=1", "S", "k", "v", "[A]\na=1\n\n[S]\nk=v\n"},
        WriteCase{"replace the first duplicate only", "[S]\nk=1\nk=2\n", "S", "k", "3", "[S]\nk=3\nk=2\n"},
        WriteCase{"crlf file gets crlf lines", "[S]\r\na=1\r\n", "S", "k", "v", "[S]\r\na=1\r\nk=v\r\n"},
        WriteCase{"delete a key", "[S]\na=1\nk=2\n", "S", "k", nullptr, "[S]\na=1\n"},
        WriteCase{"delete a section", "[A]\na=1\n[S]\nk=2\n; gone\n[B]\n", "S", nullptr, nullptr,
                  "[A]\na=1\n[B]\n"},
        WriteCase{"garbage kept", "\x01\xFF garbage\n[S]\n", "S", "k", "v", "\x01\xFF garbage\n[S]\nk=v\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) {
      std::string name = info.param.label;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// The default 77 is for an absent key only; an empty or non-numeric value gives 0. Digits count up
// to the first other character, so 12ab gives 12, and the result keeps 16 bits: 65537 - 65536 = 1.
TEST(ProfileCalls, IntDefaultsAndNonNumbers) {
  test_support::TempConfigDir dir;
  dir.Write("control.ini", "[S]\nnum= 42 \nword=abc\nneg=-1\nmixed=12ab\nbig=65537\nempty=\n");
  struct {
    const char* key;
    UINT expected;
  } cases[] = {{"num", 42}, {"word", 0}, {"neg", 0}, {"mixed", 12}, {"big", 1}, {"empty", 0}, {"absent", 77}};
  for (const auto& c : cases)
    EXPECT_EQ(GetPrivateProfileInt("S", c.key, 77, "control.ini"), c.expected) << c.key;
}

TEST(ProfileCalls, StringCutsToTheBufferAndListsKeys) {
  test_support::TempConfigDir dir;
  dir.Write("control.ini", "[S]\nlong=abcdef\nb=2\n");
  char buffer[16];
  // A buffer of 4 takes three characters and the terminating zero; the count returned leaves the
  // zero out.
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, 4, "control.ini"), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetPrivateProfileString("S", "absent", "dflt", buffer, sizeof buffer, "control.ini"), 4);
  EXPECT_STREQ(buffer, "dflt");
  // A null key asks for the names of the section's keys, each ended by a zero: 5 bytes for long
  // and 2 for b make 7. One more zero closes the list and is not counted, so eight bytes are
  // compared below.
  EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, "control.ini"), 7);
  EXPECT_EQ(std::string(buffer, 8), std::string("long\0b\0\0", 8));
}

TEST(ProfileCalls, MissingOrUnreadableFileGivesDefaults) {
  test_support::TempConfigDir dir;
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 5u);
  ::mkdir((dir.path() + "/control.ini").c_str(), 0700);  // a folder where the file should be
  // A file that cannot be read acts like an absent one: the default is copied and its length
  // returned.
  EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
  EXPECT_STREQ(buffer, "d");
}

TEST(ProfileCalls, NamesWithAPathAreRefused) {
  test_support::TempConfigDir dir;
  for (const char* name : {"../control.ini", "sub/control.ini", "/tmp/control.ini", "..", "", "a\\b"}) {
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", name)) << name;
    // A refused name reaches the reader as the default it passed in.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, name), 9u) << name;
  }
}

TEST(ProfileCalls, TextThatWouldForgeLinesIsRefused) {
  test_support::TempConfigDir dir;
  // The newline would end the value and start a section of the caller's making. In the next two
  // calls, a=b would read back as key a, and the bracket would close the header early.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "1\n[ScreenSaver]\nPassword=x", "control.ini"));
  EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "1", "control.ini"));
  EXPECT_FALSE(WritePrivateProfileString("S]x", "k", "1", "control.ini"));
  EXPECT_EQ(dir.Read("control.ini"), "");
}

TEST(ProfileFile, CreatedOwnerOnlyInAFolderMadeOnFirstWrite) {
  test_support::TempConfigDir dir;
  // Neither a nor b exists yet, so the write has to make both levels.
  std::string nested = dir.path() + "/a/b";
  ::setenv("MARBECK_CONFIG_DIR", nested.c_str(), 1);
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "control.ini"));
  struct stat info {};
  ASSERT_EQ(::stat(nested.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((nested + "/control.ini").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ProfileFile, FailedRenameKeepsTheOldFileWhole) {
  test_support::TempConfigDir dir;
  dir.Write("control.ini", "[S]\nk=old\n");
  // Stands in for the system's rename and fails as that does, with -1 and errno set, at the point
  // where the new text would take the old file's place.
  platform::profile::SetRenameForTesting([](const char*, const char*) {
    errno = EIO;
    return -1;
  });
  BOOL written = WritePrivateProfileString("S", "k", "new", "control.ini");
  // The hook is cleared before the result is checked, so that no later write meets it.
  platform::profile::SetRenameForTesting(nullptr);
  EXPECT_FALSE(written);
  EXPECT_NE(std::string(platform::LastProfileError()).find("control.ini"), std::string::npos);
  EXPECT_EQ(dir.Read("control.ini"), "[S]\nk=old\n");
  // Only control.ini may remain; a second entry would be the temporary file.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "the temporary file is left behind";
}

TEST(ProfileFile, FolderThatCannotBeMadeFails) {
  test_support::TempConfigDir dir;
  // A plain file cannot have a folder beneath it, so making plain/sub fails.
  dir.Write("plain", "x");
  ::setenv("MARBECK_CONFIG_DIR", (dir.path() + "/plain/sub").c_str(), 1);
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "control.ini"));
  EXPECT_STRNE(platform::LastProfileError(), "");
}

TEST(ProfileFile, FolderFromTheProgramsIdentityAndTheEnvironment) {
  std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  // The identity names the variable to read, so MARBECK_CONFIG_DIR is set but must be ignored
  // here.
  platform::SetProgramIdentity({.name = "kelp", .configVariable = "KELP_CONFIG", .windowTitle = ""});
  ::setenv("MARBECK_CONFIG_DIR", "/not/ours", 1);
  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), "/x/cfg/kelp/control.ini");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  ::setenv("HOME", "/home/u", 1);
  // A relative XDG_CONFIG_HOME is passed over in favour of .config under HOME.
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), "/home/u/.config/kelp/control.ini");
  ::setenv("KELP_CONFIG", "/t/", 1);
  // The program's own variable wins over both and is the folder itself: no program name is added,
  // and its final slash is not doubled.
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), "/t/control.ini");
  // A program that has not said who it is has no folder of its own.
  ::unsetenv("KELP_CONFIG");
  platform::SetProgramIdentity({});
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), std::nullopt);
  ::unsetenv("MARBECK_CONFIG_DIR");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
