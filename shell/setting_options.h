// The profile's settings as options of the command line, as a screen-saver daemon's settings
// pane passes them: each replaces its profile value for one run of the scene, an absent one
// leaves the profile's, and nothing is written. The ranges are the configuration dialog's; the
// four characters, which have no control there, take the range of the other counts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/saver_settings.h"

namespace shell {

struct SettingOption {
  enum class Kind { kNumber, kFlag, kColor };
  const char* name;  // "--bubbles"; a flag is also written "--no-sound" for off
  Kind kind;
  WORD SaverSettings::*field;  // null for the colour
  WORD least;
  WORD most;
  const char* label;  // the configuration dialog's text, or the profile key where it has none
  const char* value;  // what the help shows for the value: "N", "MS", ...
};

// In the configuration dialog's order, the settings without a control last.
std::span<const SettingOption> SettingOptions();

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
