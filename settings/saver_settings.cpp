#include "settings/saver_settings.h"

#include "resources/module_state.h"
#include "settings/profile_values.h"
#include "settings/shell_strings.h"

SaverSettings saverSettings;
void (*onSettingsLoaded)(SaverSettings&) = nullptr;

namespace {

constexpr COLORREF kDefaultSeaColor = RGB(51, 255, 204);

// The keys in the order they are read and written. The colour has no member here: it sits at
// its place in the order with its own reader and writer. A null key is "PWProtected", whose
// name comes from the string resources.
struct Key {
  const char* name;
  WORD SaverSettings::*field;
  WORD defaultValue;
};
constexpr Key kKeys[] = {
    {nullptr, &SaverSettings::pwProtected, 0},
    {"Speed", &SaverSettings::speed, 50},
    {"Sound", &SaverSettings::sound, 1},
    {"Display Comics", &SaverSettings::displayComics, 1},
    {"Strip Delay", &SaverSettings::stripDelay, 60},
    {"Random Strips", &SaverSettings::randomStrips, 1},
    {"Bubbles", &SaverSettings::bubbles, 3},
    {"Blowfish", &SaverSettings::blowfish, 3},
    {"Swordfish", &SaverSettings::swordfish, 2},
    {"Fish", &SaverSettings::fish, 2},
    {"Squid", &SaverSettings::squid, 2},
    {"Hunters", &SaverSettings::hunters, 1},
    {"Prey", &SaverSettings::prey, 2},
    {"SizeScale", &SaverSettings::sizeScale, 100},
    {"SpeedScale", &SaverSettings::speedScale, 100},
    {"ClearScreen", &SaverSettings::clearScreen, 1},
    {"Sea Color", nullptr, 0},
    {"Grondel", &SaverSettings::grondel, 1},
    {"Pimsy", &SaverSettings::pimsy, 1},
    {"Wobbin", &SaverSettings::wobbin, 1},
    {"Drubble", &SaverSettings::drubble, 1},
};

const char* NameOf(const Key& key) {
  return key.name != nullptr ? key.name : pwProtectedKey;
}

}  // namespace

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

bool SaverSettings::load() {
  bool read = true;
  for (const Key& key : kKeys) {
    if (key.field == nullptr) {
      seaColor = readProfileColor(ownSection, NameOf(key), kDefaultSeaColor, profileFile);
    } else {
      this->*key.field =
          static_cast<WORD>(GetPrivateProfileInt(ownSection, NameOf(key), key.defaultValue, profileFile));
    }
    read = read && *platform::LastProfileError() == 0;
  }
  if (onSettingsLoaded != nullptr) onSettingsLoaded(*this);
  return read;
}

std::optional<WORD> readSavedSetting(WORD SaverSettings::*field) {
  for (const Key& key : kKeys) {
    if (key.field != field) continue;
    const auto value =
        static_cast<WORD>(GetPrivateProfileInt(ownSection, NameOf(key), key.defaultValue, profileFile));
    if (*platform::LastProfileError() != 0) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

bool SaverSettings::save() const {
  platform::BeginProfileBatch(profileFile);
  bool saved = true;
  for (const Key& key : kKeys) {
    BOOL written = key.field == nullptr
                       ? writeProfileColor(ownSection, NameOf(key), seaColor, profileFile)
                       : writeProfileUInt(ownSection, NameOf(key), this->*key.field, profileFile);
    saved = saved && written;
  }
  return platform::EndProfileBatch() && saved;
}
