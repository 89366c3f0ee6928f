#include "shell/options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/backend/backend.h"
#include "shell/idle_watcher.h"

namespace shell {

namespace {

template <typename Number>
bool ParseNumber(std::string_view text, Number* value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, int* width, int* height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  constexpr int kLargest = 32767;  // coordinates are 16-bit
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && *width > 0 &&
         *height > 0 && *width <= kLargest && *height <= kLargest;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  *options = Options{};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--")) {
      if (!options->commandLine.empty()) options->commandLine += ' ';
      options->commandLine += arg;
      continue;
    }
    // Options with a value take the next word, or the text after '='.
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (const auto equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const auto takeValue = [&]() -> std::optional<std::string_view> {
      if (value) return value;
      if (i + 1 < argc) return std::string_view(argv[++i]);
      return std::nullopt;
    };
    const auto bad = [&](const char* what) {
      *error = std::string(name) + ": " + what;
      return false;
    };
    const bool hasValue = name == "--size" || name == "--seed" || name == "--seconds" ||
                          name == "--screenshot" || name == "--trace" || name == "--window-id" ||
                          name == "--record" || name == "--idle-after";
    if (!hasValue && value) return bad("takes no value");
    if (name == "--help") {
      options->help = true;
    } else if (name == "--version") {
      options->version = true;
    } else if (name == "--window") {
      options->window = true;
    } else if (name == "--headless") {
      options->headless = true;
    } else if (name == "--root") {
      options->root = true;
    } else if (name == "--idle") {
      options->idle = true;
    } else if (!hasValue) {
      *error = std::string("unknown option ") + std::string(arg);
      return false;
    } else {
      const auto text = takeValue();
      if (!text || text->empty()) return bad("needs a value");
      if (name == "--size") {
        if (!ParseSize(*text, &options->width, &options->height))
          return bad("expects WIDTHxHEIGHT, e.g. 1024x768");
      } else if (name == "--seed") {
        std::uint32_t seed = 0;
        if (!ParseNumber(*text, &seed)) return bad("expects a whole number from 0 to 4294967295");
        options->seed = seed;
      } else if (name == "--seconds") {
        std::uint32_t seconds = 0;
        constexpr std::uint32_t kLongest = 4294967;  // seconds of a 32-bit millisecond clock
        if (!ParseNumber(*text, &seconds) || seconds == 0 || seconds > kLongest)
          return bad("expects a whole number of seconds from 1 to 4294967");
        options->seconds = seconds;
      } else if (name == "--window-id") {
        unsigned long id = 0;
        if (!platform::ParseWindowId(std::string(*text), &id))
          return bad("expects an X window id, decimal or hexadecimal such as 0x400EE5");
        options->windowId = *text;
      } else if (name == "--idle-after") {
        std::uint32_t seconds = 0;
        if (!ParseIdleTime(*text, &seconds))
          return bad("expects a time from 1s to 24h, such as 90s, 5m or 1h");
        options->idleAfter = seconds;
        options->idle = true;
      } else if (name == "--record") {
        options->record = *text;
      } else if (name == "--screenshot") {
        options->screenshot = *text;
      } else {
        options->trace = *text;
      }
    }
  }
  if (options->idle && (options->window || options->headless || options->UnderDaemon() ||
                        !options->record.empty() || !options->commandLine.empty())) {
    *error = "--idle runs the saver by itself: it takes no other switch than --idle-after";
    return false;
  }
  if (options->window && options->headless) {
    *error = "--window and --headless cannot be combined";
    return false;
  }
  // A daemon's settings program previews a module with its own command line, --root
  // included, and adds --window-id: the window id then wins.
  const int displays = int(options->window) + int(options->UnderDaemon());
  if (displays > 1 || (displays == 1 && options->headless)) {
    *error = "choose one of --window, --root or --window-id, and --headless";
    return false;
  }
  if (!options->record.empty()) {
    if (displays > 0) {
      *error =
          "--record renders without a display; it cannot be combined with --window, --root or --window-id";
      return false;
    }
    options->headless = true;
  }
  return true;
}

}  // namespace shell
