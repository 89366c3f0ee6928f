/*
 * Turns the command line's setting options into overrides of the profile's values. The options
 * come from the settings table: FindSettingOption looks a name up there, and SetSettingFlag or
 * ParseSettingValue adds the result to a SettingOverrides. ApplyTo later writes those values over
 * loaded settings. The help text and the trace are built from the same table, so a new row with an
 * option shows up in both.
 */
#include "shell/setting_options.h"

#include <charconv>
#include <cstdio>

#include "diagnostics/trace.h"

namespace shell {

namespace {

using Kind = SettingOption::Kind;

// The rows with an option, in the dialog's order.
const std::vector<const SettingOption*>& OptionRows() {
  // Built once, on first use. It holds pointers into the table, so the table's rows must stay
  // where they are.
  static const std::vector<const SettingOption*> rows = [] {
    std::vector<const SettingOption*> withOption;
    for (const Setting* setting : SettingsInPlace()) {
      if (setting->option != nullptr) withOption.push_back(setting);
    }
    return withOption;
  }();
  return rows;
}

template <typename Number>
bool ParseWhole(std::string_view text, Number* value, int base = 10) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, base);
  // Refuses trailing text such as "12x". Blanks, a plus sign, a minus sign for an unsigned number
  // and values too large for the type fail as well.
  return error == std::errc() && end == text.data() + text.size();
}

// "R,G,B" as the profile writes it, or "#RRGGBB".
std::optional<COLORREF> ParseColor(std::string_view text) {
  unsigned parts[3];
  if (text.starts_with('#')) {
    if (text.size() != 7) return std::nullopt;
    // "#33FFCC" is read in pairs as 51, 255 and 204. Two hexadecimal digits cannot exceed 255, so
    // no range check is needed.
    for (int i = 0; i < 3; ++i) {
      if (!ParseWhole(text.substr(1 + 2 * i, 2), &parts[i], 16)) return std::nullopt;
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      // The third part takes all the remaining text, so "1,2,3,4" fails on "3,4".
      const auto comma = i < 2 ? text.find(',') : text.size();
      if (comma == std::string_view::npos || !ParseWhole(text.substr(0, comma), &parts[i]) || parts[i] > 255)
        return std::nullopt;
      text.remove_prefix(i < 2 ? comma + 1 : comma);
    }
  }
  return RGB(parts[0], parts[1], parts[2]);
}

}  // namespace

std::span<const SettingOption* const> SettingOptions() {
  return OptionRows();
}

std::optional<WORD> SettingOverrides::ValueOf(WORD SaverSettings::*field) const {
  std::optional<WORD> value;
  // Runs to the end without stopping, so the last of repeated options wins, just as in ApplyTo,
  // where later values overwrite earlier ones.
  for (const auto& [given, v] : values)
    if (given == field) value = v;
  return value;
}

void SettingOverrides::ApplyTo(SaverSettings& settings) const {
  for (const auto& [field, value] : values) settings.*field = value;
  if (seaColor) settings.seaColor = *seaColor;
}

const SettingOption* FindSettingOption(std::string_view name, bool* off) {
  if (!name.starts_with("--")) return nullptr;
  name.remove_prefix(2);
  for (const SettingOption* option : OptionRows()) {
    // Both names are compared without their dashes, so a table option must begin with "--". A flag
    // "--x" also answers to "--no-x", which sets `off`; for numbers and colours the "no-" form
    // finds nothing.
    const std::string_view own = std::string_view(option->option).substr(2);
    *off = option->kind == Kind::kFlag && name.starts_with("no-") && name.substr(3) == own;
    if (*off || name == own) return option;
  }
  return nullptr;
}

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
  unsigned value = 0;
  // The range is checked before the value is narrowed to a WORD: 70000 is compared as it is, not
  // as the 4464 the cast would leave.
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
  for (const SettingOption* row : OptionRows()) {
    const SettingOption& option = *row;
    std::string usage = option.option;
    // Position 2 is just after the dashes: "--x" becomes "--[no-]x".
    if (option.kind == Kind::kFlag) usage.insert(2, "[no-]");
    if (option.value != nullptr) usage = usage + ' ' + option.value;
    std::string what = option.label;
    if (option.kind == Kind::kNumber)
      what += ", " + std::to_string(option.least) + " to " + std::to_string(option.most);
    if (option.kind == Kind::kColor) what += ", each 0 to 255, or #RRGGBB";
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
  std::vector<TraceField> fields;
  for (const Setting* setting : SettingsInPlace()) {
    const char* name = setting->option != nullptr ? setting->option + 2 : "pw-protected";
    // A row without a WORD field is traced as the sea colour, which is kept apart as a COLORREF.
    if (setting->field == nullptr) {
      fields.push_back({name, color});
    } else {
      fields.push_back({name, s.*setting->field});
    }
  }
  Trace("settings", fields);
}

}  // namespace shell
