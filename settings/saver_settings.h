// Every value the user can adjust, read from and written to the saver's own profile section.
#pragma once

#include <optional>

#include "platform/windows.h"

class SaverSettings {
 public:
  // Everything zero, except the two scales at 100.
  SaverSettings();

  // Seeds the random generator from the clock (the only place it is seeded), then loads.
  bool init();
  // Fills every profile field from the profile as it is, without limits, then calls
  // onSettingsLoaded. False when the profile exists but could not be
  // read (platform::LastProfileError says why): the fields then hold the defaults.
  bool load();
  // Writes all 21 keys in one replacement of the file; false when it could not be written.
  bool save() const;

  // Flags are whole 16-bit values: any non-zero value is on.
  WORD sizeScale;   // percent
  WORD speedScale;  // percent
  WORD pwProtected;
  WORD speed;  // milliseconds between two steps of one sprite
  WORD sound;
  WORD displayComics;
  WORD stripDelay;  // seconds
  WORD randomStrips;
  WORD clearScreen;
  COLORREF seaColor;
  WORD bubbles;
  WORD blowfish;
  WORD swordfish;
  WORD fish;
  WORD squid;
  WORD grondel;
  WORD pimsy;
  WORD wobbin;
  WORD drubble;
  WORD hunters;
  WORD prey;
};

// The one record of the module.
extern SaverSettings saverSettings;

// Called at the end of every load when set: the program replaces profile values for one run
// here (its setting options) without writing them.
extern void (*onSettingsLoaded)(SaverSettings& settings);

// One setting as the profile holds it (its default when absent), read on its own before the
// record is loaded, with the own section and the shell strings loaded; nothing when the
// profile cannot be read.
std::optional<WORD> readSavedSetting(WORD SaverSettings::*field);
