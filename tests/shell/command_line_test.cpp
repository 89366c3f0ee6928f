// What a command line makes of a run: the kind of run, whether it guards the display, and the
// ends without a run (help, version, refusals) with their exit codes and texts.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/saved_environment.h"

namespace {

// Puts a program name in front, since the arguments proper start at index 1. An empty result means
// the run goes on as described in *run; otherwise the program ends with the returned text and exit
// code.
std::optional<shell::CommandLineEnd> Read(std::vector<const char*> args, shell::Run* run) {
  args.insert(args.begin(), "marbeck");
  return shell::ReadCommandLine(static_cast<int>(args.size()), args.data(), run);
}

class CommandLine : public ::testing::Test {
 protected:
  CommandLine() { unsetenv("WAYLAND_DISPLAY"); }
  // Initialised before the constructor body, so it meets the variable as the process had it,
  // before unsetenv() takes it away.
  test_support::SavedEnvironment saved{"WAYLAND_DISPLAY"};
};

// An unknown switch such as /x, like no argument at all, leads to the configuration dialog. The
// scene options need no /s: it is filled in, so --window alone gives the command line "/s". Only a
// plain saver run guards the display, and --size stops the window from being fitted to the dialog.
TEST_F(CommandLine, ChoosesTheKindOfRun) {
  const struct {
    std::vector<const char*> args;
    std::string commandLine;
    bool saverMode;
    SceneMode mode;
    bool dialogWindow;
    bool fitToDialog;
    bool guardsTheDisplay;
  } cases[] = {
      {{"/s"}, "/s", true, SceneMode::kSaver, false, false, true},
      {{"-S"}, "-S", true, SceneMode::kSaver, false, false, true},
      {{"/s", "--headless"}, "/s", true, SceneMode::kSaver, false, false, false},
      {{"--window"}, "/s", true, SceneMode::kWindow, false, false, false},
      {{"--window-id", "0x400001"}, "/s", true, SceneMode::kDaemon, false, false, false},
      {{"--root"}, "/s", true, SceneMode::kDaemon, false, false, false},
      {{"--record", "a.gif"}, "/s", true, SceneMode::kSaver, false, false, false},  // headless
      {{"/c"}, "/c", false, SceneMode::kSaver, true, true, false},
      {{"/c", "--size", "800x600"}, "/c", false, SceneMode::kSaver, true, false, false},
      {{}, "", false, SceneMode::kSaver, true, true, false},
      {{"/x"}, "/x", false, SceneMode::kSaver, true, true, false},
  };
  for (const auto& c : cases) {
    shell::Run run;
    const auto end = Read(c.args, &run);
    const std::string line = c.args.empty() ? "(none)" : c.args[0];
    // The run is only worth reading when there is no end. The streamed end->text is evaluated on
    // failure alone, when end holds a value.
    ASSERT_FALSE(end) << line << ": " << end->text;
    EXPECT_EQ(run.commandLine, c.commandLine) << line;
    EXPECT_EQ(run.saverMode, c.saverMode) << line;
    EXPECT_EQ(run.mode, c.mode) << line;
    EXPECT_EQ(run.dialogWindow, c.dialogWindow) << line;
    EXPECT_EQ(run.fitToDialog, c.fitToDialog) << line;
    EXPECT_EQ(run.GuardsTheDisplay(), c.guardsTheDisplay) << line;
  }
}

TEST_F(CommandLine, EndsTheProgramWithHelpVersionOrARefusal) {
  const struct {
    std::vector<const char*> args;
    int exitCode;
    const char* text;  // a part of it
  } cases[] = {
      {{"--help"}, 0, "Usage: marbeck [/s | /c] [options]\n"},
      {{"--help"}, 0, "--bubbles"},  // the setting options follow
      {{"--version"}, 0, "SCRNSAVE:Grondel's Marbeck\nVersion "},
      {{"--no-such-option"}, 2, "(see marbeck --help)\n"},
      {{"/c", "--headless"}, 2, "marbeck: --headless runs the saver only (/s)"},
      {{"/c", "--seconds", "5"}, 2, "--seconds, --screenshot and --seed are for the scene (/s)\n"},
      {{"/c", "--seed", "5"}, 2, "are for the scene"},
      {{"/c", "--screenshot", "a.png"}, 2, "are for the scene"},
      {{"/c", "--bubbles", "5"}, 2, "the setting options are for the scene (/s)"},
  };
  for (const auto& c : cases) {
    shell::Run run;
    const auto end = Read(c.args, &run);
    // An assertion, not an expectation: the lines below dereference end.
    ASSERT_TRUE(end) << c.args[0];
    EXPECT_EQ(end->exitCode, c.exitCode) << c.args[0];
    EXPECT_NE(end->text.find(c.text), std::string::npos) << c.args[0] << ": " << end->text;
    EXPECT_EQ(end->text.back(), '\n') << c.args[0];
    if (c.exitCode != 0) {
      // The first newline is also the last character, so the refusal is exactly one line; the help
      // text is exempt.
      EXPECT_EQ(end->text.find('\n'), end->text.size() - 1) << "one line: " << end->text;
    }
  }
}

// A Wayland session has no daemon's window to draw into.
TEST_F(CommandLine, RefusesWhatTheSessionCannotOffer) {
  // --root is accepted in the first table because the fixture removes this variable; setting it is
  // what turns the same argument into a refusal.
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  shell::Run run;
  const auto end = Read({"--root"}, &run);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exitCode, 2);
  EXPECT_EQ(end->text.rfind("marbeck: --root draws into", 0), 0u) << end->text;
}

}  // namespace
