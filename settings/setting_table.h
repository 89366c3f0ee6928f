// Every setting once: its key and default in the profile, its range, its control in the
// configuration dialog, its option on the command line and its texts. The profile, the dialog,
// the setting options with their help, and at build time the manual page's list and the
// description for the screen-saver daemon's settings pane all read this table, so adding a
// setting is one row here (and its field in SaverSettings).
#pragma once

#include <span>

#include "settings/saver_settings.h"

// The configuration dialog's controls that show a setting.
inline constexpr int kSpeedEdit = 1000;
inline constexpr int kClearScreenCheck = 1001;
inline constexpr int kStripDelayEdit = 1002;
inline constexpr int kRandomStripsCheck = 1003;
inline constexpr int kSoundCheck = 1004;
inline constexpr int kBubblesEdit = 1005;
inline constexpr int kBlowfishEdit = 1006;
inline constexpr int kFishEdit = 1007;
inline constexpr int kSwordfishEdit = 1008;
inline constexpr int kDisplayComicsCheck = 1010;
inline constexpr int kSquidEdit = 1011;
inline constexpr int kHuntersEdit = 1012;
inline constexpr int kPreyEdit = 1013;
inline constexpr int kSizeScaleEdit = 1015;
inline constexpr int kSpeedScaleEdit = 1016;
inline constexpr int kPasswordProtectedCheck = 110;

struct Setting {
  enum class Kind { kNumber, kFlag, kColor };

  // The profile. A null key is the password flag's, whose name comes from the string
  // resources; the colour has no field of its own (it is seaColor) and its default is a COLORREF.
  const char* key;
  WORD SaverSettings::*field;
  Kind kind;
  DWORD defaultValue;
  // The range the options take and the dialog's OK keeps a number to; a flag's is 0 to 1, the
  // colour's is that of each of its parts.
  WORD least;
  WORD most;
  // The dialog's edit or check box, 0 for none, and how many characters the edit takes, 0 for
  // no limit.
  int control;
  int width;
  // The option, null for none: "--bubbles"; a flag is also written "--no-sound" for off.
  const char* option;
  const char* label;  // the dialog's text, or the profile key where it has no control
  const char* value;  // what the help shows for the value: "N", "MS", ...; null for a flag
  // The manual's text: the sentence before the range and default, and one that follows them.
  const char* about;
  const char* aboutMore;
  // Where the setting comes in the dialog's order, which the options, the help, the manual,
  // the daemon's pane and the trace follow; and the pane's box it shows in: 0 and 1 side by
  // side, 2 and 3 below them.
  int place;
  int pane;
};

// In the profile's order, in which the keys are read and written.
std::span<const Setting> SettingTable();
// Every row in the dialog's order; the password flag, which has no option, comes last.
std::span<const Setting* const> SettingsInPlace();
// The row of a field; null for none.
const Setting* SettingOf(WORD SaverSettings::*field);
// The profile key of a row: the password flag's from the string resources.
const char* ProfileKeyOf(const Setting& setting);
