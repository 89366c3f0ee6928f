// What the program checks before it starts, and its end when memory runs out: one line on the
// standard error and a non-zero exit each.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <string>
#include <thread>

#include "platform/out_of_memory.h"
#include "resources/module_resources.h"
#include "shell/start_checks.h"
#include "tests/support/temp_config_dir.h"

namespace {

// On a thread of its own: the test framework would catch what escapes its statement, where
// the program has nothing to.
void Throw(bool described) {
  ReportOutOfMemoryAtTheEnd();
  std::thread([described] {
    if (described) throw platform::OutOfMemory("the 1920 x 1080 window's store (8 MiB)");
    throw std::bad_alloc();
  }).join();
}

TEST(OutOfMemory, AnUncaughtFailedAllocationIsOneLineAndExitCodeOne) {
  EXPECT_EXIT(Throw(true), testing::ExitedWithCode(1),
              "^marbeck: out of memory: cannot allocate the 1920 x 1080 window's store \\(8 MiB\\)\n$");
  EXPECT_EXIT(Throw(false), testing::ExitedWithCode(1), "^marbeck: out of memory: an allocation failed\n$");
}

class StartChecks : public testing::Test {
 protected:
  std::string Check(const std::string& screenshot = "") {
    shell::Options options;
    options.screenshot = screenshot;
    std::string error;
    return CheckStartup(platform::RegisterModule(resources::ModuleResources()), options, &error) ? "" : error;
  }
  test_support::TempConfigDir config;
};

TEST_F(StartChecks, AProfileOthersMayWriteIsRefusedAsSshRefusesIts) {
  EXPECT_EQ(Check(), "");
  config.Write("control.ini", "[ScreenSaver]\n");
  ASSERT_EQ(chmod((config.path() + "/control.ini").c_str(), 0666), 0);
  EXPECT_EQ(Check(), "bad owner or permissions on " + config.path() + "/control.ini");
  ASSERT_EQ(chmod((config.path() + "/control.ini").c_str(), 0600), 0);
  ASSERT_EQ(chmod(config.path().c_str(), 0770), 0);
  EXPECT_EQ(Check(), "bad owner or permissions on " + config.path());
  ASSERT_EQ(chmod(config.path().c_str(), 0700), 0);
}

TEST_F(StartChecks, AScreenshotPlaceThatCannotTakeThePictureIsSaidAtOnce) {
  std::filesystem::create_directory(config.path() + "/shots");
  const struct {
    std::string path;
    const char* says;  // "" when it may be written
  } cases[] = {
      {config.path() + "/scene.png", ""},
      {config.path() + "/missing/scene.png", "No such file or directory"},
      {config.path() + "/shots", "it is a directory"},
      {config.path() + "/control.ini/scene.png", "Not a directory"},
  };
  config.Write("control.ini", "");
  for (const auto& c : cases) {
    const std::string said = Check(c.path);
    EXPECT_EQ(said, *c.says == 0 ? "" : "cannot write the screenshot " + c.path + ": " + c.says) << c.path;
  }
}

}  // namespace
