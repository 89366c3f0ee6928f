// The program's options: what they set, what is left of the command line for the switches,
// and the refusals.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Parses as if typed after the program name. On false, *error holds the reason.
bool Parse(std::vector<const char*> args, shell::Options* options, std::string* error) {
  args.insert(args.begin(), "marbeck");
  return shell::ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

// What is left is joined with single blanks, wherever the options stood. --window leaves an empty
// line at this stage; ReadCommandLine() is what makes "/s" of it.
TEST(Options, AreTakenOutOfTheCommandLineBeforeTheSwitches) {
  const struct {
    std::vector<const char*> args;
    std::string commandLine;
  } cases[] = {
      {{"/s", "--headless", "--seconds", "60"}, "/s"},
      {{"--headless", "/s", "x"}, "/s x"},
      {{"/c", "--seed=5"}, "/c"},
      {{}, ""},
      {{"--window"}, ""},
  };
  for (const auto& c : cases) {
    shell::Options options;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &options, &error)) << error;
    EXPECT_EQ(options.commandLine, c.commandLine);
  }
}

TEST(Options, CarryTheirValues) {
  shell::Options options;
  std::string error;
  // A value may follow as its own word or after an equals sign. The seed is the largest 32-bit
  // number; one more is refused in the last test.
  ASSERT_TRUE(Parse({"--headless", "--size", "800x600", "--seed", "4294967295", "--seconds=600",
                     "--screenshot", "a.png", "--trace", "t.json", "/s"},
                    &options, &error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.width, 800);
  EXPECT_EQ(options.height, 600);
  EXPECT_EQ(options.seed, 4294967295u);
  EXPECT_EQ(options.seconds, 600u);
  EXPECT_EQ(options.screenshot, "a.png");
  EXPECT_EQ(options.trace, "t.json");
  // False although /s was given: this asks only whether an option implies the saver.
  EXPECT_FALSE(options.SaverByOption());

  // The same object is parsed into again, so ParseOptions() has to clear the earlier values: the
  // width goes from 800 back to 0.
  ASSERT_TRUE(Parse({"--window"}, &options, &error));
  EXPECT_TRUE(options.SaverByOption());
  EXPECT_EQ(options.width, 0);  // the window's default size is the program's choice
}

TEST(Options, DaemonWindowsAndRecordingMeanSaverMode) {
  shell::Options options;
  std::string error;
  // The settings program's preview: the entry's own --root, then the pane's id.
  ASSERT_TRUE(Parse({"--root", "--window-id", "0x400EE5"}, &options, &error)) << error;
  EXPECT_TRUE(options.root);
  EXPECT_EQ(options.windowId, "0x400EE5");
  EXPECT_TRUE(options.UnderDaemon());
  EXPECT_TRUE(options.SaverByOption());
  EXPECT_EQ(options.commandLine, "");

  ASSERT_TRUE(Parse({"--record", "sea.gif", "--size", "320x240"}, &options, &error)) << error;
  EXPECT_EQ(options.record, "sea.gif");
  EXPECT_TRUE(options.headless);  // a recording needs no display
  // The daemon options of the parse before must be gone, though the object is the same.
  EXPECT_FALSE(options.UnderDaemon());
  EXPECT_TRUE(options.SaverByOption());
}

// A number without a unit is in seconds, and m and h multiply: 5m is 5 * 60 = 300. 1s and 24h,
// 86400 seconds, are the ends of the accepted range.
TEST(Options, IdleTimesTakeAUnit) {
  const struct {
    const char* text;
    std::uint32_t seconds;
  } cases[] = {{"90s", 90}, {"5m", 300}, {"1h", 3600}, {"120", 120}, {"24h", 86400}, {"1s", 1}};
  for (const auto& c : cases) {
    shell::Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--idle-after", c.text}, &options, &error)) << error;
    EXPECT_TRUE(options.idle) << c.text;  // the time alone asks for the watcher
    EXPECT_EQ(options.idleAfter, c.seconds) << c.text;
  }
  shell::Options options;
  std::string error;
  ASSERT_TRUE(Parse({"--idle"}, &options, &error));
  EXPECT_FALSE(options.idleAfter);  // the display server's own time
}

// The watcher hands the settings on to each saver it starts, in one form whatever their spelling.
TEST(Options, TheWatcherKeepsTheSettingOptionsForItsSavers) {
  shell::Options options;
  std::string error;
  ASSERT_TRUE(Parse({"--idle", "--bubbles", "10", "--no-sound", "--sea-color=#102030", "--idle-after", "5m"},
                    &options, &error))
      << error;
  // A value given as a separate word is joined with an equals sign, and the order is kept. The
  // idle options are left out, so a saver started with these words does not become a watcher
  // itself.
  EXPECT_EQ(options.settingWords,
            (std::vector<std::string>{"--bubbles=10", "--no-sound", "--sea-color=#102030"}));
  EXPECT_EQ(options.settings.ValueOf(&SaverSettings::bubbles), 10);
}

// Several rows sit close to a limit: 4294967296 is one past the largest seed, 25h one hour over
// the longest idle time, and 800x600x has text after a complete size. Numbers must be used up
// whole, so 1.5 seconds is refused rather than cut to 1.
TEST(Options, RefuseWhatCannotBeHonoured) {
  const struct {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--size"}, "needs a value"},
      {{"--size", "800"}, "WIDTHxHEIGHT"},
      {{"--size", "0x600"}, "WIDTHxHEIGHT"},
      {{"--size", "40000x600"}, "WIDTHxHEIGHT"},
      {{"--size", "800x600x"}, "WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "whole number"},
      {{"--seed", "4294967296"}, "whole number"},
      {{"--seconds", "0"}, "seconds"},
      {{"--seconds", "1.5"}, "seconds"},
      {{"--trace="}, "needs a value"},
      {{"--headless=yes"}, "takes no value"},
      {{"--window", "--headless"}, "cannot be combined"},
      {{"--window-id", "0xZZ"}, "X window id"},
      {{"--window-id", "0"}, "X window id"},
      {{"--root", "--window"}, "choose one"},
      {{"--root", "--headless"}, "choose one"},
      {{"--record", "a.gif", "--window-id", "7"}, "--record renders without a display"},
      {{"--idle-after", "0s"}, "from 1s to 24h"},
      {{"--idle-after", "25h"}, "from 1s to 24h"},
      {{"--idle-after", "5x"}, "from 1s to 24h"},
      {{"--idle-after", "m"}, "from 1s to 24h"},
      {{"--idle-after", "-5m"}, "from 1s to 24h"},
      {{"--idle", "/s"}, "no other switch"},
      {{"--idle-after", "5m", "--window"}, "no other switch"},
  };
  for (const auto& c : cases) {
    shell::Options options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &options, &error)) << c.args[0];
    // A part of the message is compared, so a row fails if it is refused for some other reason.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
