/*
 * Turns the words after the program's name into an Options. ParseOptions gives words that begin
 * with "--" to TakeOption and joins the rest, in their order, into the saver's command line.
 * TakeOption looks a name up among the setting options, the switches and the options with a value,
 * whose store functions check the text. The first wrong word ends the parse with a one-line error.
 * Combinations are judged once the whole line is read, so the order of the options does not matter
 * to them.
 */
#include "shell/options.h"

#include <charconv>
#include <string_view>

#include "platform/backend/backend.h"
#include "shell/idle_watcher.h"

namespace shell {

namespace {

// The words of the command line after the program's name, one at a time.
class Words {
 public:
  Words(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}
  std::optional<std::string_view> Next() {
    if (next_ >= argc_) return std::nullopt;
    return argv_[next_++];
  }

 private:
  int argc_;
  // Words owns no text: the views it gives point into argv, which must outlive them.
  const char* const* argv_;
  int next_ = 1;
};

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves end short of the text's end and fails, as does a number too large for the type. A
// blank or a plus sign in front is refused too.
template <typename Number>
bool ParseNumber(std::string_view text, Number* value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

bool StoreSize(std::string_view text, Options* options, std::string* reason) {
  *reason = "expects WIDTHxHEIGHT, e.g. 1024x768";
  // "1024x768" splits at index 4 into 1024 and 768. A second x stays in the height's part, so
  // "8x6x2" fails there.
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  constexpr int kLargest = 32767;  // coordinates are 16-bit
  int& width = options->width;
  int& height = options->height;
  return ParseNumber(text.substr(0, x), &width) && ParseNumber(text.substr(x + 1), &height) && width > 0 &&
         height > 0 && width <= kLargest && height <= kLargest;
}

bool StoreSeed(std::string_view text, Options* options, std::string* reason) {
  std::uint32_t seed = 0;
  *reason = "expects a whole number from 0 to 4294967295";
  if (!ParseNumber(text, &seed)) return false;
  options->seed = seed;
  return true;
}

bool StoreSeconds(std::string_view text, Options* options, std::string* reason) {
  std::uint32_t seconds = 0;
  // 4294967 s are 4294967000 ms, which fits in 32 bits; one second more would pass 4294967295.
  constexpr std::uint32_t kLongest = 4294967;  // seconds of a 32-bit millisecond clock
  *reason = "expects a whole number of seconds from 1 to 4294967";
  if (!ParseNumber(text, &seconds) || seconds == 0 || seconds > kLongest) return false;
  options->seconds = seconds;
  return true;
}

bool StoreWindowId(std::string_view text, Options* options, std::string* reason) {
  unsigned long id = 0;
  *reason = "expects an X window id, decimal or hexadecimal such as 0x400EE5";
  if (!platform::ParseWindowId(std::string(text), &id)) return false;
  // The parsed id serves only as the check; the text is kept as given.
  options->windowId = text;
  return true;
}

bool StoreIdleAfter(std::string_view text, Options* options, std::string* reason) {
  std::uint32_t seconds = 0;
  *reason = "expects a time from 1s to 24h, such as 90s, 5m or 1h";
  if (!ParseIdleTime(text, &seconds)) return false;
  options->idleAfter = seconds;
  options->idle = true;  // the time alone asks for the watcher
  return true;
}

// The field is a template argument, so that each text option gets a function of the type the table
// holds. It cannot fail: TakeOption has refused an empty value before.
template <std::string Options::*field>
bool StoreText(std::string_view text, Options* options, std::string*) {
  options->*field = text;
  return true;
}

struct Switch {
  const char* name;
  bool Options::*field;
};
// A switch can only be turned on. --help does not end the parse: a wrong word after it still fails
// the line.
constexpr Switch kSwitches[] = {
    {"--help", &Options::help},         {"--version", &Options::version}, {"--window", &Options::window},
    {"--headless", &Options::headless}, {"--root", &Options::root},       {"--idle", &Options::idle},
};

struct ValueOption {
  const char* name;
  // Returns false to refuse the text, with the reason set; TakeOption puts the option's name in
  // front of it.
  bool (*store)(std::string_view text, Options* options, std::string* reason);
};
constexpr ValueOption kValueOptions[] = {
    {"--size", StoreSize},
    {"--seed", StoreSeed},
    {"--seconds", StoreSeconds},
    {"--window-id", StoreWindowId},
    {"--idle-after", StoreIdleAfter},
    {"--record", StoreText<&Options::record>},
    {"--screenshot", StoreText<&Options::screenshot>},
    {"--trace", StoreText<&Options::trace>},
};

template <typename Entry, std::size_t count>
const Entry* Find(const Entry (&table)[count], std::string_view name) {
  for (const Entry& entry : table) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

void AddToCommandLine(std::string_view word, Options* options) {
  if (!options->commandLine.empty()) options->commandLine += ' ';
  options->commandLine += word;
}

// One word that begins with "--", and the next one when it is the option's value.
bool TakeOption(std::string_view word, Words& words, Options* options, std::string* error) {
  // A value is the text after '=', or the next word.
  std::string_view name = word;
  std::optional<std::string_view> value;
  // The first '=' ends the name, so "--trace=a=b" has the value "a=b".
  if (const auto equals = word.find('='); equals != std::string_view::npos) {
    name = word.substr(0, equals);
    value = word.substr(equals + 1);
  }
  const auto refuse = [&](const std::string& reason) {
    *error = std::string(name) + ": " + reason;
    return false;
  };
  bool off = false;
  const SettingOption* setting = FindSettingOption(name, &off);
  const Switch* flag = Find(kSwitches, name);
  if (flag != nullptr || (setting != nullptr && setting->kind == SettingOption::Kind::kFlag)) {
    if (value) return refuse("takes no value");
    if (flag != nullptr) {
      options->*flag->field = true;
    } else {
      SetSettingFlag(*setting, off, &options->settings);
      options->settingWords.emplace_back(word);
    }
    return true;
  }
  const ValueOption* valued = Find(kValueOptions, name);
  if (valued == nullptr && setting == nullptr) {
    if (value) return refuse("takes no value");
    *error = "unknown option " + std::string(word);
    return false;
  }
  // The next word is taken as it is, even when it begins with "--". Words moves past it, so
  // ParseOptions does not see it again.
  if (!value) value = words.Next();
  if (!value || value->empty()) return refuse("needs a value");
  std::string reason;
  const bool stored = setting != nullptr ? ParseSettingValue(*setting, *value, &options->settings, &reason)
                                         : valued->store(*value, options, &reason);
  // Both ways of writing a value are kept as one word: "--bubbles 10" becomes "--bubbles=10".
  if (stored && setting != nullptr)
    options->settingWords.push_back(std::string(name) + "=" + std::string(*value));
  return stored || refuse(reason);
}

// The watcher runs the saver as it is configured, with the setting options given, in a process
// of its own.
bool CheckIdle(const Options& options, std::string* error) {
  if (!options.idle) return true;
  if (options.window || options.headless || options.UnderDaemon() || !options.record.empty() ||
      !options.commandLine.empty()) {
    *error = "--idle runs the saver by itself: it takes no other switch than --idle-after and the settings";
    return false;
  }
  return true;
}

// The display options exclude each other; a recording implies a headless run.
bool CheckDisplay(Options* options, std::string* error) {
  if (options->window && options->headless) {
    *error = "--window and --headless cannot be combined";
    return false;
  }
  // A daemon's settings program previews a module with its own command line, --root
  // included, and adds --window-id: the window id then wins.
  const int displays = int(options->window) + int(options->UnderDaemon());
  // --root with --window-id counts as one display, --window with either of them as two.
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
    // Set only after --record has been held against the display options; an explicit --headless
    // beside it changes nothing.
    options->headless = true;
  }
  return true;
}

}  // namespace

// On false, options may still hold what was read before the wrong word.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  *options = Options{};
  Words words(argc, argv);
  while (const std::optional<std::string_view> word = words.Next()) {
    // A single dash is not enough: "-s" goes to the saver's command line, just like "/s".
    if (!word->starts_with("--")) {
      AddToCommandLine(*word, options);
    } else if (!TakeOption(*word, words, options, error)) {
      return false;
    }
  }
  return CheckIdle(*options, error) && CheckDisplay(options, error);
}

}  // namespace shell
