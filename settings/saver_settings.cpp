/*
 * Carries the settings between their record and the saver's own profile section by walking the
 * setting table, so a row added there is read and written here without further code. The section
 * name and the shell strings must be loaded first, since each access uses them.
 */
#include "settings/saver_settings.h"

#include "resources/module_state.h"
#include "settings/profile_values.h"
#include "settings/setting_table.h"
#include "settings/shell_strings.h"

SaverSettings saverSettings;
void (*onSettingsLoaded)(SaverSettings&) = nullptr;

SaverSettings::SaverSettings()
    : sizeScale(100),
      speedScale(100),
      pwProtected(0),
      speed(0),
      sound(0),
      displayComics(0),
      stripDelay(0),
      randomStrips(0),
      clearScreen(0),
      seaColor(0),
      bubbles(0),
      blowfish(0),
      swordfish(0),
      fish(0),
      squid(0),
      grondel(0),
      pimsy(0),
      wobbin(0),
      drubble(0),
      hunters(0),
      prey(0) {}

bool SaverSettings::init() {
  crt::srand(timeGetTime() & 0xFFFF);
  return load();
}

namespace {

// The cast keeps the low 16 bits, so a stored 65537 arrives as 1.
WORD ReadNumber(const Setting& setting) {
  return static_cast<WORD>(GetPrivateProfileInt(ownSection, ProfileKeyOf(setting),
                                                static_cast<int>(setting.defaultValue), profileFile));
}

}  // namespace

bool SaverSettings::load() {
  bool read = true;
  for (const Setting& setting : SettingTable()) {
    if (setting.field == nullptr) {
      seaColor = readProfileColor(ownSection, ProfileKeyOf(setting), setting.defaultValue, profileFile);
    } else {
      this->*setting.field = ReadNumber(setting);
    }
    // A failed key makes the answer false, yet the loop goes on and fills the remaining fields.
    read = read && *platform::LastProfileError() == 0;
  }
  // Runs after a failed read too, so one-run replacements also land on defaults.
  if (onSettingsLoaded != nullptr) onSettingsLoaded(*this);
  return read;
}

std::optional<WORD> readSavedSetting(WORD SaverSettings::*field) {
  const Setting* setting = SettingOf(field);
  if (setting == nullptr) return std::nullopt;
  const WORD value = ReadNumber(*setting);
  if (*platform::LastProfileError() != 0) return std::nullopt;
  return value;
}

bool SaverSettings::save() const {
  platform::BeginProfileBatch(profileFile);
  bool saved = true;
  for (const Setting& setting : SettingTable()) {
    const char* key = ProfileKeyOf(setting);
    BOOL written = setting.field == nullptr
                       ? writeProfileColor(ownSection, key, seaColor, profileFile)
                       : writeProfileUInt(ownSection, key, this->*setting.field, profileFile);
    saved = saved && written;
  }
  // The batch is ended first: with the operands swapped, one failed write would skip the call and
  // leave the batch open.
  return platform::EndProfileBatch() && saved;
}
