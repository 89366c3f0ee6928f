// The profile's settings as options of the command line, as a screen-saver daemon's settings
// pane passes them: each replaces its profile value for one run of the scene, an absent one
// leaves the profile's, and nothing is written. Names, ranges and texts come from the settings
// table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/saver_settings.h"
#include "settings/setting_table.h"

namespace shell {

// A setting option is a row of the settings table that has one.
using SettingOption = Setting;

// In the configuration dialog's order, the settings without a control last.
std::span<const SettingOption* const> SettingOptions();

// The values of the setting options given, in the order given; a later value of the same
// setting wins.
struct SettingOverrides {
  std::vector<std::pair<WORD SaverSettings::*, WORD>> values;
  std::optional<COLORREF> seaColor;

  bool Empty() const { return values.empty() && !seaColor; }
  // The value given for `field`, the last one when several were.
  std::optional<WORD> ValueOf(WORD SaverSettings::*field) const;
  void ApplyTo(SaverSettings& settings) const;
};

// The setting option `name` and whether it is the "--no-" form of a flag; null when none.
const SettingOption* FindSettingOption(std::string_view name, bool* off);
// Stores a flag as on or off.
void SetSettingFlag(const SettingOption& option, bool off, SettingOverrides* overrides);
// Stores `text` as the value of a number or the colour; false with the reason in `error`.
bool ParseSettingValue(const SettingOption& option, std::string_view text, SettingOverrides* overrides,
                       std::string* error);

// The help lines of the setting options.
std::string SettingOptionsHelp();

// One trace line "settings" with every value of the record as the scene gets it, keyed by the
// option names without their dashes ("pw-protected" for the one setting without an option).
void TraceSettings(const SaverSettings& settings);

}  // namespace shell
