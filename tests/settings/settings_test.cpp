/*
 * Checks how the saver's settings travel between SaverSettings and control.ini, and how the
 * shell's texts are copied from a module's resources into fixed buffers. The Settings tests
 * prepare a profile in a temporary directory, or leave it absent, then call load() or save() and
 * compare fields, results or the file's text. Both groups share moduleInstance and the global
 * string buffers, so a module is registered before loadOwnSection() and loadShellStrings() run.
 */
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/kernel/profile_file.h"
#include "platform/kernel/resource_table.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "settings/saver_settings.h"
#include "settings/shell_strings.h"
#include "tests/support/temp_config_dir.h"

namespace {

// Ends in a newline so that a test can append one key line. The name has to match what
// loadOwnSection() puts in ownSection.
constexpr const char* kSection = "[Screen Saver.Grondels Marbeck]\n";

class Settings : public testing::Test {
 protected:
  void SetUp() override {
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    loadOwnSection();
    loadShellStrings();
  }
  test_support::TempConfigDir dir;
};

// Nothing is loaded here, and these are not the defaults of load(): speed is 0 now but 50 after
// loading without a section.
TEST_F(Settings, ConstructedZeroButTheScales) {
  SaverSettings fresh;
  EXPECT_EQ(fresh.sizeScale, 100);
  EXPECT_EQ(fresh.speedScale, 100);
  EXPECT_EQ(fresh.speed, 0);
  EXPECT_EQ(fresh.seaColor, 0u);
  EXPECT_EQ(fresh.drubble, 0);
}

TEST_F(Settings, NoSectionGivesEveryDefault) {
  dir.Write("control.ini", "[Other]\nSpeed=7\n");
  SaverSettings s;
  s.load();
  // fields and defaults are paired by index and the loop runs over fields, so a new setting needs
  // an entry at the same place in both arrays.
  const WORD SaverSettings::*fields[] = {
      &SaverSettings::pwProtected,   &SaverSettings::speed,      &SaverSettings::sound,
      &SaverSettings::displayComics, &SaverSettings::stripDelay, &SaverSettings::randomStrips,
      &SaverSettings::bubbles,       &SaverSettings::blowfish,   &SaverSettings::swordfish,
      &SaverSettings::fish,          &SaverSettings::squid,      &SaverSettings::hunters,
      &SaverSettings::prey,          &SaverSettings::sizeScale,  &SaverSettings::speedScale,
      &SaverSettings::clearScreen,   &SaverSettings::grondel,    &SaverSettings::pimsy,
      &SaverSettings::wobbin,        &SaverSettings::drubble};
  const WORD defaults[] = {0, 50, 1, 1, 60, 1, 3, 3, 2, 2, 2, 1, 2, 100, 100, 1, 1, 1, 1, 1};
  for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(s.*fields[i], defaults[i]) << "field " << i;
  EXPECT_EQ(s.seaColor, RGB(51, 255, 204));
}

struct LoadCase {
  const char* line;
  std::function<int(const SaverSettings&)> field;
  int expected;
};

// load() does not clamp: Bubbles=150 stays 150 and SizeScale=0 stays 0. Text where a number
// belongs gives 0, not the default. In the colour, runs of blanks, tabs and commas separate the
// numbers, a fourth is ignored, and two or none give the default. Each part keeps its low byte:
// 300 becomes 300 - 256 = 44 and -1 becomes 255.
TEST_F(Settings, LoadsValuesAsTheyStand) {
  auto sea = [](const SaverSettings& s) { return static_cast<int>(s.seaColor); };
  const LoadCase cases[] = {
      {"Sea Color=10 , 20 ,30", sea, static_cast<int>(RGB(10, 20, 30))},
      {"Sea Color=10 20", sea, static_cast<int>(RGB(51, 255, 204))},
      {"Sea Color=300,-1,+7", sea, static_cast<int>(RGB(44, 255, 7))},
      {"Sea Color=", sea, static_cast<int>(RGB(51, 255, 204))},
      {"Sea Color=,,\t1,,2 3 4", sea, static_cast<int>(RGB(1, 2, 3))},
      {"Sea Color=a,b,c", sea, 0},
      {"SizeScale=0", [](const SaverSettings& s) { return s.sizeScale; }, 0},
      {"Bubbles=150", [](const SaverSettings& s) { return s.bubbles; }, 150},
      {"Speed=fast", [](const SaverSettings& s) { return s.speed; }, 0},
      {"pwprotected=1", [](const SaverSettings& s) { return s.pwProtected; }, 1},
  };
  for (const LoadCase& c : cases) {
    dir.Write("control.ini", std::string(kSection) + c.line + "\n");
    SaverSettings s;
    s.load();
    EXPECT_EQ(c.field(s), c.expected) << c.line;
  }
}

TEST_F(Settings, SaveOfAFreshLoadWritesTheWholeSectionInOrder) {
  SaverSettings s;
  s.load();
  ASSERT_TRUE(s.save());
  EXPECT_EQ(
      dir.Read("control.ini"),
      "[Screen Saver.Grondels Marbeck]\nPWProtected=0\nSpeed=50\nSound=1\nDisplay Comics=1\nStrip Delay=60\n"
      "Random Strips=1\nBubbles=3\nBlowfish=3\nSwordfish=2\nFish=2\nSquid=2\nHunters=1\nPrey=2\n"
      "SizeScale=100\nSpeedScale=100\nClearScreen=1\nSea Color=51,255,204\nGrondel=1\nPimsy=1\nWobbin=1\n"
      "Drubble=1\n");
}

TEST_F(Settings, SaveKeepsOtherLinesAndAddsAbsentKeys) {
  // The own section comes last and the lines end in CRLF. Bubbles stays where it is, and the
  // absent keys are added after it in save order with the same line ends.
  const std::string before =
      "[ScreenSaver]\r\nPassword=XYZ\r\n\r\n[Screen Saver.Grondels Marbeck]\r\n; mine\r\nBubbles=150\r\n";
  dir.Write("control.ini", before);
  SaverSettings s;
  s.load();
  ASSERT_TRUE(s.save());
  std::string saved = dir.Read("control.ini");
  EXPECT_EQ(saved.rfind(before + "PWProtected=0\r\nSpeed=50\r\n", 0), 0u) << saved;
  EXPECT_TRUE(saved.ends_with("Wobbin=1\r\nDrubble=1\r\n")) << saved;
  EXPECT_EQ(saved.find("Bubbles=3"), std::string::npos) << "a loaded value was not written back";
}

TEST_F(Settings, SaveReportsAFailedWrite) {
  // blocker is a plain file, so no directory can exist below it and the profile has nowhere to be
  // written.
  dir.Write("blocker", "");
  ::setenv("MARBECK_CONFIG_DIR", (dir.path() + "/blocker/x").c_str(), 1);
  SaverSettings s;
  EXPECT_FALSE(s.save());
}

// A save killed half-way must leave the old keys or the new ones, never a mixture.
int renames = 0;
TEST_F(Settings, SaveIsOneReplacementOfTheFile) {
  // The hook counts and still renames, so the new text really arrives. All 21 keys must go out in
  // one rename; a replacement per key would count 21.
  platform::profile::SetRenameForTesting([](const char* from, const char* to) {
    ++renames;
    return std::rename(from, to);
  });
  SaverSettings s;
  s.load();
  s.bubbles = 9;
  EXPECT_TRUE(s.save());
  platform::profile::SetRenameForTesting(nullptr);
  EXPECT_EQ(renames, 1);
  EXPECT_NE(dir.Read("control.ini").find("Bubbles=9\nBlowfish=3\n"), std::string::npos);
}

// A profile that exists but cannot be read loads as the defaults, says so, and is never
// written over: it may hold other programs' sections and the password.
TEST_F(Settings, AnUnreadableProfileLoadsAsDefaultsAndIsNotSavedOver) {
  // Permission bits would not stop root from reading, whereas a FIFO is no regular file for any
  // user. A plain blocking open would hang here, waiting for a writer.
  ASSERT_EQ(::mkfifo((dir.path() + "/control.ini").c_str(), 0600), 0);
  SaverSettings s;
  EXPECT_FALSE(s.load());
  EXPECT_EQ(s.speed, 50);
  EXPECT_NE(std::string(platform::LastProfileError()).find("cannot read"), std::string::npos);
  EXPECT_FALSE(s.save());
  EXPECT_NE(std::string(platform::LastProfileError()).find("cannot read"), std::string::npos);
}

// Every text is 300 characters, longer than the largest buffer, so each copy has to be cut.
TEST(ShellStrings, CutAtTheirCapacities) {
  static const std::string kLong(300, 'x');
  static const BYTE* const kBytes = reinterpret_cast<const BYTE*>(kLong.data());
  static platform::ResourceEntry entries[11];
  const WORD ids[] = {1, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
  for (std::size_t i = 0; i < std::size(ids); ++i)
    entries[i] = {{nullptr, 6}, {nullptr, ids[i]}, kBytes, kLong.size()};
  static const platform::ResourceTable table{entries, std::size(entries)};
  moduleInstance = platform::RegisterModule(table);
  loadOwnSection();
  loadShellStrings();
  struct {
    const char* buffer;
    std::size_t capacity;
  } cases[] = {{saverName, 40},
               {pwProtectedKey, 22},
               {profileFile, 13},
               {sharedSection, 22},
               {passwordKey, 16},
               {passwordMismatchText, 255},
               {changePasswordCaption, 30},
               {wrongOldPasswordText, 255},
               {ownSection, 40},
               {helpMemoryText, 255},
               {helpFile, 13}};
  // A cut text leaves room for the terminator: the 13 bytes of profileFile hold 12 characters.
  for (const auto& c : cases) EXPECT_EQ(std::strlen(c.buffer), c.capacity - 1);
  // The global buffers keep the x's after this, so a later test has to load its own texts, as the
  // next one does.
  platform::UnregisterModule(moduleInstance);
}

TEST(ShellStrings, ModuleTextsLoadWhole) {
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  loadOwnSection();
  loadShellStrings();
  EXPECT_STREQ(ownSection, "Screen Saver.Grondels Marbeck");
  EXPECT_STREQ(profileFile, "control.ini");
  EXPECT_STREQ(helpFile, "control.hlp");
  EXPECT_STREQ(pwProtectedKey, "PWProtected");
  EXPECT_STREQ(
      helpMemoryText,
      "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, "
      "and then try again.");
}

}  // namespace
