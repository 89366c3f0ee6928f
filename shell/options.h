// The program's own options, which begin with "--" and are taken out of the command line
// before what is left is compared with the saver's switches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/setting_options.h"

namespace shell {

struct Options {
  bool help = false;
  bool version = false;
  bool window = false;    // the scene in an ordinary window
  bool headless = false;  // no display: the in-memory screen and the virtual clock
  int width = 0;          // --size; 0 for the backend's default
  int height = 0;
  std::optional<std::uint32_t> seed;
  std::optional<std::uint32_t> seconds;    // of scene time, then the scene ends
  std::string screenshot;                  // PNG of the screen at the end of the scene
  std::string trace;                       // one JSON line per notable event
  bool root = false;                       // draw into $XSCREENSAVER_WINDOW (a daemon's window)
  std::string windowId;                    // draw into this X window, decimal or 0x-hex
  std::string record;                      // animated GIF of the scene, rendered headless
  SettingOverrides settings;               // profile values replaced for this run
  bool idle = false;                       // watch for idle time and run the saver then
  std::optional<std::uint32_t> idleAfter;  // seconds; the display server's own without it
  // The setting options as given, "--no-sound" or "--bubbles=10": the watcher hands them on to
  // each saver it starts.
  std::vector<std::string> settingWords;
  // What remains of the command line, the words joined by single blanks, as the system would
  // hand it to the module.
  std::string commandLine;
  // The options that mean saver mode whatever the rest of the line says.
  bool SaverByOption() const { return window || root || !windowId.empty() || !record.empty(); }
  // The scene goes into a window that a screen-saver daemon or its settings program owns.
  bool UnderDaemon() const { return root || !windowId.empty(); }
};

// Fills `options`; false with a one-line reason in `error` for an unknown option, a missing
// or malformed value, or options that cannot be combined.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error);

}  // namespace shell
