/*
 * Turns setting options given as text into overrides for a settings record, working from one
 * constant table that name lookup, range checks and help share. A caller finds the row with
 * FindSettingOption, then hands it to SetSettingFlag for a flag or to ParseSettingValue for a
 * number or the colour. Both store into the caller's SettingOverrides, and no settings record
 * changes until ApplyTo copies those values over it. TraceSettings stands apart from the table and
 * spells out its own keys.
 */
#include "shell/setting_options.h"

#include <charconv>
#include <cstdio>

#include "diagnostics/trace.h"

namespace shell {

namespace {

using Kind = SettingOption::Kind;
using S = SaverSettings;

constexpr WORD kMostOfACount = 99;  // the dialog's count edits take two characters

// Every name must start with two dashes, because the lookup cuts two characters off without
// checking. The colour has no WORD field, so its pointer is null and its value travels in
// seaColor; ParseColor applies its own limit of 255 instead of reading this row's range.
constexpr SettingOption kSettingOptions[] = {
    {"--blowfish", Kind::kNumber, &S::blowfish, 0, kMostOfACount, "Blowfish", "N"},
    {"--swordfish", Kind::kNumber, &S::swordfish, 0, kMostOfACount, "Swordfish", "N"},
    {"--fish", Kind::kNumber, &S::fish, 0, kMostOfACount, "Regular Fish", "N"},
    {"--squid", Kind::kNumber, &S::squid, 0, kMostOfACount, "Squid", "N"},
    {"--hunters", Kind::kNumber, &S::hunters, 0, kMostOfACount, "Hunter Fish", "N"},
    {"--prey", Kind::kNumber, &S::prey, 0, kMostOfACount, "Prey Fish", "N"},
    {"--bubbles", Kind::kNumber, &S::bubbles, 0, kMostOfACount, "Bubbles", "N"},
    {"--comics", Kind::kFlag, &S::displayComics, 0, 1, "Display Comics", nullptr},
    {"--random-comics", Kind::kFlag, &S::randomStrips, 0, 1, "Random Comics", nullptr},
    {"--strip-delay", Kind::kNumber, &S::stripDelay, 5, 999, "Delay", "SECONDS"},
    {"--timer-interval", Kind::kNumber, &S::speed, 0, 65535, "Timer Interval (milliseconds)", "MS"},
    {"--size-scale", Kind::kNumber, &S::sizeScale, 5, 200, "Size Scale %", "PERCENT"},
    {"--speed-scale", Kind::kNumber, &S::speedScale, 5, 500, "Speed Scale %", "PERCENT"},
    {"--sound", Kind::kFlag, &S::sound, 0, 1, "Enable Sounds", nullptr},
    {"--clear-screen", Kind::kFlag, &S::clearScreen, 0, 1, "Clear Screen", nullptr},
    {"--grondel", Kind::kNumber, &S::grondel, 0, kMostOfACount, "Grondel", "N"},
    {"--drubble", Kind::kNumber, &S::drubble, 0, kMostOfACount, "Drubble", "N"},
    {"--pimsy", Kind::kNumber, &S::pimsy, 0, kMostOfACount, "Pimsy", "N"},
    {"--wobbin", Kind::kNumber, &S::wobbin, 0, kMostOfACount, "Wobbin", "N"},
    {"--sea-color", Kind::kColor, nullptr, 0, 255, "Sea Color", "R,G,B"},
};

// Succeeds only when the whole text is one number: from_chars stops at the first character it
// cannot use, so "12x" is caught by comparing the end. Spaces and a plus sign are refused, and a
// number too large for the type comes back as an error. After a failure the target may still have
// been written, as with the 12 of "12x".
template <typename Number>
bool ParseWhole(std::string_view text, Number* value, int base = 10) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// "R,G,B" as the profile writes it, or "#RRGGBB".
std::optional<COLORREF> ParseColor(std::string_view text) {
  unsigned parts[3];
  if (text.starts_with('#')) {
    if (text.size() != 7) return std::nullopt;
    // The digit pairs start at 1, 3 and 5, so "#33FFCC" gives 51, 255 and 204.
    for (int i = 0; i < 3; ++i) {
      if (!ParseWhole(text.substr(1 + 2 * i, 2), &parts[i], 16)) return std::nullopt;
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      // The first two parts end at a comma and the third takes all that is left, so "1,2,3,4"
      // fails on "3,4". The limit is checked here because RGB would keep just the low byte of a
      // larger part.
      const auto comma = i < 2 ? text.find(',') : text.size();
      if (comma == std::string_view::npos || !ParseWhole(text.substr(0, comma), &parts[i]) || parts[i] > 255)
        return std::nullopt;
      text.remove_prefix(i < 2 ? comma + 1 : comma);
    }
  }
  return RGB(parts[0], parts[1], parts[2]);
}

}  // namespace

std::span<const SettingOption> SettingOptions() {
  return kSettingOptions;
}

std::optional<WORD> SettingOverrides::ValueOf(WORD SaverSettings::*field) const {
  // The loop runs to the end instead of stopping at the first match, so the answer agrees with
  // what ApplyTo leaves in the record.
  std::optional<WORD> value;
  for (const auto& [given, v] : values)
    if (given == field) value = v;
  return value;
}

void SettingOverrides::ApplyTo(SaverSettings& settings) const {
  // Writing in the order given is what lets a later value of the same setting win.
  for (const auto& [field, value] : values) settings.*field = value;
  if (seaColor) settings.seaColor = *seaColor;
}

// For "--no-sound" the row of "--sound" comes back with `off` true; "--no-bubbles" finds nothing,
// since just flags have that form. A name without the leading dashes returns before `off` is
// written, so read it only after a match.
const SettingOption* FindSettingOption(std::string_view name, bool* off) {
  if (!name.starts_with("--")) return nullptr;
  name.remove_prefix(2);
  for (const SettingOption& option : kSettingOptions) {
    const std::string_view own = std::string_view(option.name).substr(2);
    *off = option.kind == Kind::kFlag && name.starts_with("no-") && name.substr(3) == own;
    if (*off || name == own) return &option;
  }
  return nullptr;
}

// The option must be a flag: the colour's null field would be stored here and then dereferenced by
// ApplyTo.
void SetSettingFlag(const SettingOption& option, bool off, SettingOverrides* overrides) {
  overrides->values.emplace_back(option.field, off ? 0 : 1);
}

bool ParseSettingValue(const SettingOption& option, std::string_view text, SettingOverrides* overrides,
                       std::string* error) {
  if (option.kind == Kind::kColor) {
    const std::optional<COLORREF> color = ParseColor(text);
    if (!color) {
      *error = "expects red, green and blue from 0 to 255, e.g. 51,255,204, or #RRGGBB";
      return false;
    }
    overrides->seaColor = color;
    return true;
  }
  // The range is checked on the wide value, before it is narrowed to a WORD. A timer interval of
  // 70000 is refused here; narrowed first, it would become 4464 and pass.
  unsigned value = 0;
  if (!ParseWhole(text, &value) || value < option.least || value > option.most) {
    *error =
        "expects a whole number from " + std::to_string(option.least) + " to " + std::to_string(option.most);
    return false;
  }
  overrides->values.emplace_back(option.field, static_cast<WORD>(value));
  return true;
}

std::string SettingOptionsHelp() {
  std::string help;
  for (const SettingOption& option : kSettingOptions) {
    std::string usage = option.name;
    // Inserting after the dashes turns "--sound" into "--[no-]sound", one help line for both
    // forms.
    if (option.kind == Kind::kFlag) usage.insert(2, "[no-]");
    if (option.value != nullptr) usage = usage + ' ' + option.value;
    std::string what = option.label;
    if (option.kind == Kind::kNumber)
      what += ", " + std::to_string(option.least) + " to " + std::to_string(option.most);
    if (option.kind == Kind::kColor) what += ", each 0 to 255, or #RRGGBB";
    // A line beyond 119 characters would be cut and lose its newline; the longest row of the table
    // takes about 70.
    char line[120];
    std::snprintf(line, sizeof line, "  %-26s %s\n", usage.c_str(), what.c_str());
    help += line;
  }
  return help;
}

void TraceSettings(const SaverSettings& s) {
  if (!Tracing()) return;
  char color[16];
  std::snprintf(color, sizeof color, "%u,%u,%u", unsigned{GetRValue(s.seaColor)},
                unsigned{GetGValue(s.seaColor)}, unsigned{GetBValue(s.seaColor)});
  // These keys are written by hand, so a new row in the table does not show up in the trace until
  // it is added here too.
  Trace("settings", {{"blowfish", s.blowfish},
                     {"swordfish", s.swordfish},
                     {"fish", s.fish},
                     {"squid", s.squid},
                     {"hunters", s.hunters},
                     {"prey", s.prey},
                     {"bubbles", s.bubbles},
                     {"comics", s.displayComics},
                     {"random-comics", s.randomStrips},
                     {"strip-delay", s.stripDelay},
                     {"timer-interval", s.speed},
                     {"size-scale", s.sizeScale},
                     {"speed-scale", s.speedScale},
                     {"sound", s.sound},
                     {"clear-screen", s.clearScreen},
                     {"grondel", s.grondel},
                     {"drubble", s.drubble},
                     {"pimsy", s.pimsy},
                     {"wobbin", s.wobbin},
                     {"sea-color", color},
                     {"pw-protected", s.pwProtected}});
}

}  // namespace shell
