// The trace file: one JSON object per line with the scene time, texts escaped, sprites named
// by their kind; nothing is written while no trace is open.
#include "stage/sprite_trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cast/hunter.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_config_dir.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Trace, WritesOneLinePerEventStampedWithTheSceneTime) {
  test_support::TempConfigDir dir;
  const std::string path = dir.path() + "/scene.trace";
  platform::headless::Start(640, 480, 5000);
  Trace("before");  // no trace open: nothing, and no crash
  std::string error;
  ASSERT_TRUE(OpenTrace(path, &error)) << error;
  platform::headless::AdvanceClock(1234);
  Trace("sound", {{"name", "POP"}});
  Trace("odd", {{"text", "a \"quoted\" \\ line\nbreak"}, {"n", -7}});
  HunterSprite hunter;
  TraceSprite("bite", hunter);
  CloseTrace();
  Trace("after");
  EXPECT_EQ(ReadAll(path),
            "{\"t\":1234,\"event\":\"sound\",\"name\":\"POP\"}\n"
            "{\"t\":1234,\"event\":\"odd\",\"text\":\"a \\\"quoted\\\" \\\\ line\\u000abreak\",\"n\":-7}\n"
            "{\"t\":1234,\"event\":\"bite\",\"kind\":\"hunter\",\"x\":0,\"y\":0}\n");
}

TEST(Trace, ReportsAFileThatCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(OpenTrace("/nonexistent-folder/scene.trace", &error));
  EXPECT_NE(error.find("/nonexistent-folder/scene.trace"), std::string::npos);
  EXPECT_FALSE(Tracing());

  // A trace that opens but whose lines do not reach the disk (a full one).
  ASSERT_TRUE(OpenTrace("/dev/full", &error)) << error;
  Trace("scene-start", {});
  EXPECT_FALSE(CloseTrace(&error));
  EXPECT_EQ(error, "cannot write the trace /dev/full: No space left on device");
}

}  // namespace
