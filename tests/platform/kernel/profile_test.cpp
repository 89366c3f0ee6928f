/*
 * Checks INI profile reading and writing, from parsing text in memory to replacing the file on
 * disk. Parser cases go straight to Document; the others use the Windows-style calls on
 * control.ini in a temporary configuration folder and then look at the return value, the last
 * error text and the bytes left on disk. Environment variables, the program identity and the
 * rename hook are shared by the whole process, so a test that replaces the hook also clears it
 * again.
 */
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The text is a std::string because some cases hold a zero byte. An expected "" means the key is
// there with an empty value, which differs from null.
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
    EXPECT_FALSE(value.has_value()) << *value;
  } else {
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.expected);
  }
}

// Duplicate sections are not merged: with k only in the second [S], the lookup finds nothing. Case
// folding goes beyond ASCII, so the byte E9 matches C9. Broken lines before or after a section
// must not hide it.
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
      // Test names may hold only letters, digits and underscores, so "crlf line ends" becomes
      // crlf_line_ends. Two labels must not become the same name.
      std::string name = info.param.label;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ProfileRead, ValueWithZeroInsideKeepsWholeLine) {
  // The length 10 is given because the string would otherwise end at the zero byte, after "k=v".
  auto value = Document::Parse(std::string("[S]\nk=v\0w\n", 10)).Get("S", "k");
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, std::string("v\0w", 3));
}

// A null before means that the file does not exist yet; after is compared byte for byte.
struct WriteCase {
  const char* label;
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
  EXPECT_EQ(dir.Read("control.ini"), c.after);
}

// A replaced line is rewritten whole: "k=old ; x" becomes "K=new", with the caller's spelling of
// the key and without the text after the old value. A new key goes right below the last key of its
// section, above the blank lines and notes that lead to the next one. Deleting a section takes
// everything up to the next header, notes included.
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

// Digits are read up to the first other character, so 12ab gives 12. Only the low 16 bits are
// kept: 65537 - 65536 = 1. The default 77 is for an absent key alone; a key with an empty or
// non-numeric value gives 0.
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
  // A buffer of 4 has room for three characters and the closing zero, which the returned length
  // leaves out.
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, 4, "control.ini"), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetPrivateProfileString("S", "absent", "dflt", buffer, sizeof buffer, "control.ini"), 4);
  EXPECT_STREQ(buffer, "dflt");
  // A null key lists the key names, each ended by a zero, with one more zero after the last. The
  // count 7 is "long" and "b" with their own zeros (5 + 2), without the final one.
  EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, "control.ini"), 7);
  EXPECT_EQ(std::string(buffer, 8), std::string("long\0b\0\0", 8));
}

TEST(ProfileCalls, MissingOrUnreadableFileGivesDefaults) {
  test_support::TempConfigDir dir;
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 5u);
  ::mkdir((dir.path() + "/control.ini").c_str(), 0700);  // a folder where the file should be
  EXPECT_EQ(GetPrivateProfileString("S", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
  EXPECT_STREQ(buffer, "d");
}

// A profile name must be a bare file name, so that it cannot lead out of the configuration folder.
// A refused name makes the write fail and the read fall back to its default.
TEST(ProfileCalls, NamesWithAPathAreRefused) {
  test_support::TempConfigDir dir;
  for (const char* name : {"../control.ini", "sub/control.ini", "/tmp/control.ini", "..", "", "a\\b"}) {
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", name)) << name;
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, name), 9u) << name;
  }
}

// Written as given, the first value would add a section of its own, the key "a=b" would read back
// as key a, and the section "S]x" would end its header early. The calls refuse such text instead
// of altering it.
TEST(ProfileCalls, TextThatWouldForgeLinesIsRefused) {
  test_support::TempConfigDir dir;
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
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((nested + "/control.ini").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ProfileFile, FailedRenameKeepsTheOldFileWhole) {
  test_support::TempConfigDir dir;
  dir.Write("control.ini", "[S]\nk=old\n");
  platform::profile::SetRenameForTesting([](const char*, const char*) {
    errno = EIO;
    return -1;
  });
  // The result is kept and the hook cleared before the checks, so that the file is examined with
  // the real rename back in place.
  BOOL written = WritePrivateProfileString("S", "k", "new", "control.ini");
  platform::profile::SetRenameForTesting(nullptr);
  EXPECT_FALSE(written);
  EXPECT_NE(std::string(platform::LastProfileError()).find("control.ini"), std::string::npos);
  EXPECT_EQ(dir.Read("control.ini"), "[S]\nk=old\n");
  // Only control.ini may remain: a failed rename must also take away the temporary file that held
  // the new text.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "the temporary file is left behind";
}

TEST(ProfileFile, FolderThatCannotBeMadeFails) {
  test_support::TempConfigDir dir;
  // A regular file stands where a parent folder is needed, so no folder can be made below it.
  dir.Write("plain", "x");
  ::setenv("MARBECK_CONFIG_DIR", (dir.path() + "/plain/sub").c_str(), 1);
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "control.ini"));
  EXPECT_STRNE(platform::LastProfileError(), "");
}

// The order is the program's own variable, then XDG_CONFIG_HOME, then .config under HOME. The own
// variable names the folder itself, while the other two get the program name added.
// MARBECK_CONFIG_DIR is ignored because this identity names another variable, and the relative
// XDG_CONFIG_HOME is passed over for HOME.
TEST(ProfileFile, FolderFromTheProgramsIdentityAndTheEnvironment) {
  // Copied into a string, because the setenv calls below may invalidate the pointer that getenv
  // returns.
  std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  platform::SetProgramIdentity({.name = "kelp", .configVariable = "KELP_CONFIG", .windowTitle = ""});
  ::setenv("MARBECK_CONFIG_DIR", "/not/ours", 1);
  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), "/x/cfg/kelp/control.ini");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), "/home/u/.config/kelp/control.ini");
  ::setenv("KELP_CONFIG", "/t/", 1);
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), "/t/control.ini");
  // A program that has not said who it is has no folder of its own.
  ::unsetenv("KELP_CONFIG");
  platform::SetProgramIdentity({});
  EXPECT_EQ(platform::profile::ResolvePath("control.ini"), std::nullopt);
  ::unsetenv("MARBECK_CONFIG_DIR");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", home.c_str(), 1);
}

// A FIFO or a folder in the file's place: it exists, but nothing can be read from it. (The
// issue's unreadable file, mode 0200, reads for root, who runs these tests too.)
TEST(ProfileFile, AProfileThatCannotBeReadIsAnErrorAndNeverWrittenOver) {
  test_support::TempConfigDir dir;
  const std::string path = dir.path() + "/control.ini";
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "folder");
    // Nothing is there on the first pass, which remove accepts; on the second pass it clears the
    // FIFO to make room for the folder.
    std::filesystem::remove(path);
    ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700), 0);
    // Opening a FIFO that has no writer normally blocks, so the reader has to find out without
    // waiting.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
    EXPECT_NE(std::string(platform::LastProfileError()).find("cannot read " + path), std::string::npos)
        << platform::LastProfileError();
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", "control.ini"));
    EXPECT_NE(std::string(platform::LastProfileError()).find(path), std::string::npos);
    struct stat info {};
    // lstat looks at the entry itself and shows that the refused write has not renamed a regular
    // file over it.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_EQ(fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode), true);
  }
  std::filesystem::remove(path);
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, "control.ini"), 7u);
  // The read of a missing file also clears the error text left by the failures above.
  EXPECT_STREQ(platform::LastProfileError(), "") << "a missing file is an empty one";
}

// Counts file replacements; the batch test sets it to zero before its first write.
int renames = 0;
int CountingRename(const char* from, const char* to) {
  ++renames;
  // The real rename still happens, so the file on disk can be checked along with the count.
  return std::rename(from, to);
}

TEST(ProfileBatch, WritesEveryKeyInOneReplacementAndReadsSeeThem) {
  test_support::TempConfigDir dir;
  dir.Write("control.ini", "; theirs\n[Other]\na=1\n[S]\nk=old\n");
  platform::profile::SetRenameForTesting(CountingRename);
  renames = 0;
  // From here until EndProfileBatch, writes are held in memory. Reads through the profile calls
  // see them, while the file keeps its old bytes.
  platform::BeginProfileBatch("control.ini");
  for (int i = 0; i < 21; ++i) {
    EXPECT_TRUE(WritePrivateProfileString("S", ("k" + std::to_string(i)).c_str(), "v", "control.ini"));
  }
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "new", "control.ini"));
  char value[8];
  GetPrivateProfileString("S", "k", "", value, sizeof value, "control.ini");
  EXPECT_STREQ(value, "new");
  EXPECT_EQ(dir.Read("control.ini"), "; theirs\n[Other]\na=1\n[S]\nk=old\n") << "nothing written yet";
  EXPECT_TRUE(platform::EndProfileBatch());
  // 22 keys were written, but the file was replaced once.
  EXPECT_EQ(renames, 1);
  GetPrivateProfileString("S", "k20", "", value, sizeof value, "control.ini");
  EXPECT_STREQ(value, "v");
  // rfind with position 0 tests for a prefix: the other section and the note are intact and k is
  // changed in place, while the order of the new keys below it is left open.
  EXPECT_EQ(dir.Read("control.ini").rfind("; theirs\n[Other]\na=1\n[S]\nk=new\n", 0), 0u);

  // A batch over a file that cannot be read writes nothing at all.
  const std::string path = dir.path() + "/control.ini";
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  platform::BeginProfileBatch("control.ini");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "control.ini"));
  EXPECT_FALSE(platform::EndProfileBatch());
  EXPECT_NE(std::string(platform::LastProfileError()).find("cannot read"), std::string::npos);
  platform::profile::SetRenameForTesting(nullptr);
  // Still 1 from the first batch: the failed one never reached the rename.
  EXPECT_EQ(renames, 1);
}

// A writer killed between its temporary file and the rename leaves the file behind; the next
// write removes those whose writer is gone or that are an hour old, and nothing else.
TEST(ProfileFile, StaleTemporaryFilesAreRemoved) {
  test_support::TempConfigDir dir;
  // The child ends at once and is waited for, which gives a process id that no longer exists.
  // Without the wait it would stay in the process table and still count as present.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = "control.ini.tmp." + std::to_string(gone) + ".a1B2c3";
  // The parent process is sure to be running and is not the writer itself. Both files with its id
  // have a living writer, so age alone decides between them.
  const std::string alive = "control.ini.tmp." + std::to_string(::getppid()) + ".a1B2c3";
  const std::string aliveButOld = "control.ini.tmp." + std::to_string(::getppid()) + ".Old123";
  // A name counts as a temporary file only if it is this profile's name, then .tmp., a process id
  // and a suffix. The kept names each miss part of that, apart from the one whose writer is alive.
  const struct {
    std::string name;
    bool removed;
  } cases[] = {{dead, true},
               {aliveButOld, true},
               {alive, false},
               {"control.ini.backup", false},
               {"control.ini.tmp.notes", false},
               {"other.ini.tmp." + std::to_string(gone) + ".a1B2c3", false}};
  for (const auto& c : cases) dir.Write(c.name, "x");
  // Access and modification time, both two hours back and so past the one-hour limit.
  const timeval old[2] = {{std::time(nullptr) - 2 * 3600, 0}, {std::time(nullptr) - 2 * 3600, 0}};
  ASSERT_EQ(::utimes((dir.path() + "/" + aliveButOld).c_str(), old), 0);

  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "control.ini"));
  for (const auto& c : cases)
    EXPECT_EQ(std::filesystem::exists(dir.path() + "/" + c.name), !c.removed) << c.name;
}

TEST(ProfileFile, AProfileThatIsALinkStaysOneAndItsTargetIsReplaced) {
  test_support::TempConfigDir dir;
  std::filesystem::create_directory(dir.path() + "/dotfiles");
  dir.Write("dotfiles/control.ini", "[S]\nk=old\n");
  // The link is relative, so its target is found from the folder that holds the link. Renaming
  // onto the link would replace the link itself; the writer has to follow it first.
  std::filesystem::create_symlink("dotfiles/control.ini", dir.path() + "/control.ini");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "new", "control.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/control.ini"));
  EXPECT_EQ(dir.Read("dotfiles/control.ini"), "[S]\nk=new\n");
  // The target's folder holds one file again, so no temporary file stayed there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/dotfiles"), {}), 1);

  std::filesystem::remove(dir.path() + "/dotfiles/control.ini");  // a link to nowhere
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "control.ini"));
  EXPECT_NE(std::string(platform::LastProfileError()).find("link"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/control.ini"));
}

// Anyone else who may write the file or its folder could set the settings or the password.
TEST(ProfileFile, AProfileOthersMayWriteIsRefused) {
  // Only root can give a file away. For other users this is their own id, and the last case then
  // expects the file to be accepted.
  const uid_t other = ::getuid() == 0 ? 65534 : ::getuid();  // nobody, when root can give it away
  const struct {
    const char* label;
    mode_t folderMode, fileMode;
    uid_t fileOwner;
    bool refused;
  } cases[] = {
      {"own, private", 0700, 0600, ::getuid(), false},
      {"own, readable by all", 0755, 0644, ::getuid(), false},
      {"file writable by the group", 0700, 0620, ::getuid(), true},
      {"file writable by all", 0700, 0666, ::getuid(), true},
      {"folder writable by all", 0777, 0600, ::getuid(), true},
      {"file of another user", 0700, 0600, other, other != ::getuid()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    test_support::TempConfigDir dir;
    dir.Write("control.ini", "[S]\nk=5\n");
    const std::string path = dir.path() + "/control.ini";
    ASSERT_EQ(::chmod(dir.path().c_str(), c.folderMode), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
    if (c.fileOwner != ::getuid()) {
      ASSERT_EQ(::chown(path.c_str(), c.fileOwner, -1), 0);
    }
    // The read comes before the write, which would change 5 to 6. A refused profile acts as if it
    // had no key, so the default 0 comes back.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "control.ini"), c.refused ? 0u : 5u);
    EXPECT_EQ(WritePrivateProfileString("S", "k", "6", "control.ini"), c.refused ? FALSE : TRUE);
    if (c.refused) {
      // The search text ends with the folder's path, so it matches a message about the folder as
      // well as one about the file in it.
      EXPECT_NE(std::string(platform::LastProfileError()).find("bad owner or permissions on " + dir.path()),
                std::string::npos)
          << platform::LastProfileError();
      EXPECT_EQ(dir.Read("control.ini"), "[S]\nk=5\n");
    }
  }
}

}  // namespace
