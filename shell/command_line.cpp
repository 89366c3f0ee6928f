/*
 * Turns the argument list into either a filled Run or the way the program ends. Parsing comes
 * first, then help and version, then refusals of options that do not go together. What passes has
 * its mode and window flags derived from the options, and StartBackend later reads those flags to
 * choose its target. The refusals near the end test saverMode, so they must stay behind the step
 * that sets it.
 */
#include "shell/command_line.h"

#include "marbeck_version.h"
#include "shell/entry.h"
#include "shell/wayland_session.h"

namespace shell {

namespace {

constexpr const char* kDescription = "SCRNSAVE:Grondel's Marbeck";

// The fixed text closes with the heading of the setting options, so SettingOptionsHelp must be
// appended last.
std::string Help() {
  return std::string(
             "Usage: marbeck [/s | /c] [options]\n"
             "An underwater cartoon screen saver.\n\n"
             "  /s, -s, s          run the saver full screen; input ends it\n"
             "  /c, -c, c          open the configuration dialog (anything else opens it too)\n\n"
             "Options:\n"
             "  --window           the scene in an ordinary window (Escape or Q closes it)\n"
             "  --root             draw into the window in $XSCREENSAVER_WINDOW, as a screen-saver\n"
             "                     daemon runs its display modules (the root window without it)\n"
             "  --window-id ID     draw into the X window ID (decimal or 0x-hex), e.g. a preview pane\n"
             "  --record FILE      render the scene headless into an animated GIF\n"
             "  --idle             wait for the session's idle time, then run the saver (/s); again\n"
             "                     whenever it ends\n"
             "  --idle-after TIME  the idle time for --idle: 90s, 5m, 1h (default: the display\n"
             "                     server's own, else 10 minutes)\n"
             "  --headless         no display: an in-memory screen on a virtual clock\n"
             "  --size WxH         size of the window or the headless screen (default 1024x768,\n"
             "                     a window smaller where the screen is)\n"
             "  --seed N           a fixed seed for the random generator\n"
             "  --seconds S        end the scene after S seconds (headless and --record default 10)\n"
             "  --screenshot FILE  save the screen as PNG when the scene ends\n"
             "  --trace FILE       write one JSON line per notable event of the scene\n"
             "  --help             show this help\n"
             "  --version          show the module description and version\n\n"
             "Settings of the scene for this run; those not given keep the values set with marbeck /c,\n"
             "and nothing is saved:\n") +
         SettingOptionsHelp();
}

// Exit code 2 marks the text as meant for standard error. The program's name and the newline are
// added here, so reasons are passed without either.
CommandLineEnd Refusal(const std::string& reason) {
  return {2, "marbeck: " + reason + "\n"};
}

}  // namespace

// Options are parsed straight into the caller's run, so it is already partly filled when an end is
// returned. Use it only after nullopt.
std::optional<CommandLineEnd> ReadCommandLine(int argc, const char* const* argv, Run* run) {
  Options& options = run->options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) return Refusal(error + " (see marbeck --help)");
  // A parse error wins over help, and help over version. Both answer before the checks on
  // combinations, so help appears even beside options that would be refused together.
  if (options.help) return CommandLineEnd{0, Help()};
  if (options.version)
    return CommandLineEnd{0, std::string(kDescription) + "\nVersion " + kMarbeckVersion + "\n"};
  if (!ForeignWindowPossible(options, &error)) return Refusal(error);
  // An option that implies the saver replaces whatever switch was typed. RunModeOf is also what
  // SaverMain decides by, so both reach the same mode from the same text.
  run->commandLine = options.SaverByOption() ? "/s" : options.commandLine;
  run->saverMode = RunModeOf(run->commandLine.c_str()) == RunMode::kSaver;
  // --window wins over a daemon's window. A configuration run without either also ends up as
  // kSaver, so mode means something only together with saverMode.
  run->mode = options.window          ? SceneMode::kWindow
              : options.UnderDaemon() ? SceneMode::kDaemon
                                      : SceneMode::kSaver;
  // Plain "/c" sets both flags, and the backend then starts at 404 by 449. With "/c --size
  // 500x400" the dialog still gets its window, but the width above 0 turns the fitting off.
  run->dialogWindow = !run->saverMode && !options.root && options.windowId.empty();
  run->fitToDialog = run->dialogWindow && options.width <= 0;
  // Nothing could ever answer a dialog on the in-memory screen.
  if (options.headless && !run->saverMode)
    return Refusal("--headless runs the saver only (/s); the configuration dialog needs a display");
  // They would go unused: the configuration dialog has no scene to end or picture.
  if (!run->saverMode && (options.seconds || options.seed || !options.screenshot.empty()))
    return Refusal("--seconds, --screenshot and --seed are for the scene (/s)");
  // The dialog would save them as if the user had typed them; the watcher hands them on.
  if (!options.settings.Empty() && !run->saverMode && !options.idle)
    return Refusal(
        "the setting options are for the scene (/s); the configuration dialog edits the saved settings");
  return std::nullopt;
}

}  // namespace shell
