// What the command line asks of a run: the options, the switch left for the module, and the
// kind of run they make; or the program's end with help, the version or a refusal.
#pragma once

#include <optional>
#include <string>

#include "shell/options.h"
#include "shell/scene_modes.h"

namespace shell {

struct Run {
  Options options;
  std::string commandLine;  // for the module's switches
  bool saverMode = false;
  SceneMode mode = SceneMode::kSaver;
  // The dialogs open in an ordinary window, fitted to the configuration dialog unless --size
  // says otherwise.
  bool dialogWindow = false;
  bool fitToDialog = false;
  // The full-screen saver of its display server, which one lock guards: not a window, a
  // headless screen or a daemon's window (one saver per monitor, and the preview beside).
  bool GuardsTheDisplay() const {
    return saverMode && !options.window && !options.headless && !options.UnderDaemon();
  }
};

// How the program ends without running: its exit code, and the text for standard output
// (exit code 0) or a one-line reason for standard error (anything else).
struct CommandLineEnd {
  int exitCode = 0;
  std::string text;
};

// Fills `run`, or says how the program ends instead.
std::optional<CommandLineEnd> ReadCommandLine(int argc, const char* const* argv, Run* run);

}  // namespace shell
