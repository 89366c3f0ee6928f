// The profile when its folder cannot be used or its file holds garbage: reading gives what the
// reader makes of it, never a crash, and the saver still runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>
#include <string>

#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "settings/saver_settings.h"
#include "settings/shell_strings.h"
#include "tests/reliability/saver_run.h"
#include "tests/support/temp_config_dir.h"

namespace {

// Every profile field of the record, for comparing two loads.
std::vector<long> Fields(const SaverSettings& s) {
  return {s.sizeScale,  s.speedScale,   s.pwProtected, s.speed,          s.sound,   s.displayComics,
          s.stripDelay, s.randomStrips, s.clearScreen, long(s.seaColor), s.bubbles, s.blowfish,
          s.swordfish,  s.fish,         s.squid,       s.grondel,        s.pimsy,   s.wobbin,
          s.drubble,    s.hunters,      s.prey};
}

class ConfigFaults : public testing::Test {
 protected:
  void SetUp() override {
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    loadOwnSection();
    loadShellStrings();
  }
  static std::vector<long> Loaded() {
    SaverSettings s;
    s.load();
    return Fields(s);
  }
  test_support::TempConfigDir config;
};

// The folder's path runs through a regular file, which no user, root included, can create
// anything below.
TEST_F(ConfigFaults, AnUnusableFolderReadsAsDefaultsAndTheSaverStillRuns) {
  const std::vector<long> defaults = Loaded();  // the fresh folder holds no profile yet
  config.Write("plain-file", "not a folder");
  const std::string unusable = config.path() + "/plain-file/config";
  ::setenv("MARBECK_CONFIG_DIR", unusable.c_str(), 1);

  EXPECT_EQ(Loaded(), defaults);
  SaverSettings s;
  s.load();
  s.speed = 20;
  EXPECT_FALSE(s.save());
  EXPECT_STRNE(platform::LastProfileError(), "");
  EXPECT_EQ(Loaded(), defaults);

  reliability::SaverRunOptions options;
  options.sceneMs = 3000;
  reliability::SaverRun run = reliability::RunSaver(resources::ModuleResources(), options);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.windowCreated);
  ::setenv("MARBECK_CONFIG_DIR", config.path().c_str(), 1);
}

// Random bytes, some with the saver's section somewhere inside: loading never crashes, leaves
// the file as it was and finds the section's value; saving over the garbage keeps what it saved.
TEST_F(ConfigFaults, AProfileOfRandomBytesLoadsAndSavesOverCleanly) {
  const std::string section = "\n[Screen Saver.Grondels Marbeck]\nSpeed=77\n";
  std::mt19937 random(1234);
  const struct {
    std::size_t before, after;
    bool withSection;
  } cases[] = {{0, 0, false},     {1, 0, false},  {300, 0, false},
               {65536, 0, false}, {500, 0, true}, {4000, 4000, true}};
  for (const auto& c : cases) {
    std::string bytes;
    for (std::size_t i = 0; i < c.before; ++i) bytes += char(random());
    if (c.withSection) bytes += section;
    for (std::size_t i = 0; i < c.after; ++i) bytes += char(random() % 0x5B);  // no '['
    config.Write("control.ini", bytes);
    SCOPED_TRACE(testing::Message() << c.before << " bytes, section " << c.withSection);

    SaverSettings s;
    s.load();
    EXPECT_EQ(config.Read("control.ini"), bytes);
    if (c.withSection) {
      EXPECT_EQ(s.speed, 77);
    }
    EXPECT_EQ(Loaded(), Fields(s)) << "a second load reads the same";

    s.speed = 33;
    s.bubbles = 9;
    EXPECT_TRUE(s.save());
    EXPECT_EQ(Loaded(), Fields(s));
  }
}

}  // namespace
