/*
 * Holds the settings as one compile-time table and gives two views of it: the rows in profile
 * order, and pointers to the same rows sorted by their place in the dialog. The build fails unless
 * the places form a gapless numbering, which the sorted view relies on. Two small lookups lead
 * from a record field to its row and from a row to its profile key.
 */
#include "settings/setting_table.h"

#include <algorithm>
#include <array>

#include "settings/shell_strings.h"

namespace {

using Kind = Setting::Kind;
using S = SaverSettings;

// Limits the options and the dialog, not the profile: loading leaves a stored 500 as it is, and
// AssembleCast cuts counts only at 999. The rows without an edit share this bound. Raising it past
// two digits also needs a larger width in each count row that has an edit.
constexpr WORD kMostOfACount = 99;  // the dialog's count edits take two characters

// In the profile's order. Places 0 to 20 follow the dialog from its left column down, then the
// settings it has no control for.
constexpr Setting kSettings[] = {
    {nullptr, &S::pwProtected, Kind::kFlag, 0, 0, 1, kPasswordProtectedCheck, 0, nullptr,
     "Password Protected", nullptr, nullptr, nullptr, 20, -1},
    {"Speed", &S::speed, Kind::kNumber, 50, 0, 65535, kSpeedEdit, 0, "--timer-interval",
     "Timer Interval (milliseconds)", "MS",
     "The least time between two steps of one sprite, {range} milliseconds", nullptr, 10, 2},
    {"Sound", &S::sound, Kind::kFlag, 1, 0, 1, kSoundCheck, 0, "--sound", "Enable Sounds", nullptr,
     "Play the sound effects, or not", nullptr, 13, 3},
    {"Display Comics", &S::displayComics, Kind::kFlag, 1, 0, 1, kDisplayComicsCheck, 0, "--comics",
     "Display Comics", nullptr, "Show comic strips in the backdrop, or not", nullptr, 7, 1},
    {"Strip Delay", &S::stripDelay, Kind::kNumber, 60, 5, 999, kStripDelayEdit, 3, "--strip-delay", "Delay",
     "SECONDS", "The pause between two comic strips, {range} seconds", nullptr, 9, 1},
    {"Random Strips", &S::randomStrips, Kind::kFlag, 1, 0, 1, kRandomStripsCheck, 0, "--random-comics",
     "Random Comics", nullptr, "Show the strips in random order rather than in sequence, or not", nullptr, 8,
     1},
    {"Bubbles", &S::bubbles, Kind::kNumber, 3, 0, kMostOfACount, kBubblesEdit, 2, "--bubbles", "Bubbles", "N",
     "The number of bubbles, {range}", nullptr, 6, 0},
    {"Blowfish", &S::blowfish, Kind::kNumber, 3, 0, kMostOfACount, kBlowfishEdit, 2, "--blowfish", "Blowfish",
     "N", "The number of blowfish, {range}", nullptr, 0, 0},
    {"Swordfish", &S::swordfish, Kind::kNumber, 2, 0, kMostOfACount, kSwordfishEdit, 2, "--swordfish",
     "Swordfish", "N", "The number of swordfish, {range}", nullptr, 1, 0},
    {"Fish", &S::fish, Kind::kNumber, 2, 0, kMostOfACount, kFishEdit, 2, "--fish", "Regular Fish", "N",
     "The number of regular fish, {range}", nullptr, 2, 0},
    {"Squid", &S::squid, Kind::kNumber, 2, 0, kMostOfACount, kSquidEdit, 2, "--squid", "Squid", "N",
     "The number of squid, {range}", nullptr, 3, 0},
    {"Hunters", &S::hunters, Kind::kNumber, 1, 0, kMostOfACount, kHuntersEdit, 2, "--hunters", "Hunter Fish",
     "N", "The number of hunter fish, {range}", nullptr, 4, 0},
    {"Prey", &S::prey, Kind::kNumber, 2, 0, kMostOfACount, kPreyEdit, 2, "--prey", "Prey Fish", "N",
     "The number of prey fish, {range}", nullptr, 5, 0},
    {"SizeScale", &S::sizeScale, Kind::kNumber, 100, 5, 200, kSizeScaleEdit, 0, "--size-scale",
     "Size Scale %", "PERCENT", "The size of the sprites against their pictures, {range} per cent",
     "A screen narrower than 600 pixels replaces both scales by its own.", 11, 2},
    {"SpeedScale", &S::speedScale, Kind::kNumber, 100, 5, 500, kSpeedScaleEdit, 0, "--speed-scale",
     "Speed Scale %", "PERCENT", "The speed of the sprites against their nominal speeds, {range} per cent",
     nullptr, 12, 2},
    {"ClearScreen", &S::clearScreen, Kind::kFlag, 1, 0, 1, kClearScreenCheck, 0, "--clear-screen",
     "Clear Screen", nullptr,
     "Paint the sea colour under the scene and black it out for a minute every fifteen, or draw over the "
     "screen "
     "as it is",
     nullptr, 14, 3},
    {"Sea Color", nullptr, Kind::kColor, RGB(51, 255, 204), 0, 255, 0, 0, "--sea-color", "Sea Color", "R,G,B",
     "The colour of the sea: red, green and blue from 0 to 255 as the settings file writes it,\n"
     "such as 51,255,204 (the default), or\n"
     ".BI # RRGGBB .\n"
     "It has no control in the dialog.",
     "The scene shows the nearest colour of its palette.", 19, 3},
    {"Grondel", &S::grondel, Kind::kNumber, 1, 0, kMostOfACount, 0, 0, "--grondel", "Grondel", "N",
     "The number of Grondels, {range}", nullptr, 15, 1},
    {"Pimsy", &S::pimsy, Kind::kNumber, 1, 0, kMostOfACount, 0, 0, "--pimsy", "Pimsy", "N",
     "The number of Pimsys, {range}", nullptr, 17, 1},
    {"Wobbin", &S::wobbin, Kind::kNumber, 1, 0, kMostOfACount, 0, 0, "--wobbin", "Wobbin", "N",
     "The number of Wobbins, {range}", nullptr, 18, 1},
    {"Drubble", &S::drubble, Kind::kNumber, 1, 0, kMostOfACount, 0, 0, "--drubble", "Drubble", "N",
     "The number of Drubbles, {range}", nullptr, 16, 1},
};

constexpr std::size_t kCount = std::size(kSettings);

// Every place is taken once.
constexpr bool PlacesAreAPermutation() {
  // Counts how often each place occurs. With 21 rows the places must be 0 to 20, so a 22nd row
  // either takes 21 or moves others up to free a lower number.
  std::array<int, kCount> seen{};
  for (const Setting& s : kSettings) {
    // Checked before the place is used as an index, so a negative or too large one gives a plain
    // false.
    if (s.place < 0 || static_cast<std::size_t>(s.place) >= kCount) return false;
    ++seen[static_cast<std::size_t>(s.place)];
  }
  // As there are as many places as rows, a doubled place also means a skipped one, and both counts
  // fail this test.
  return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}
// SettingsInPlace needs this: with a place used twice, the later row would overwrite the earlier
// and the skipped place would stay a null pointer.
static_assert(PlacesAreAPermutation());

}  // namespace

// The span views the constant array itself, so it and pointers to its rows stay valid for the
// whole run.
std::span<const Setting> SettingTable() {
  return kSettings;
}

std::span<const Setting* const> SettingsInPlace() {
  // Built once, on the first call, and kept, since the returned span points into it.
  static const std::array<const Setting*, kCount> inPlace = [] {
    std::array<const Setting*, kCount> rows{};
    // Speed, the second row, has place 10, so element 10 points at it.
    for (const Setting& s : kSettings) rows[static_cast<std::size_t>(s.place)] = &s;
    return rows;
  }();
  return inPlace;
}

const Setting* SettingOf(WORD SaverSettings::*field) {
  // The sea colour's row has a null field too. Without this test a null argument would match that
  // row, and readSavedSetting would read the colour as a number.
  if (field == nullptr) return nullptr;
  for (const Setting& s : kSettings) {
    if (s.field == field) return &s;
  }
  return nullptr;
}

// The fallback name is filled from the string resources at run time, so it cannot stand in the
// constexpr table, and the shell strings have to be loaded before the password row's key is used.
const char* ProfileKeyOf(const Setting& setting) {
  return setting.key != nullptr ? setting.key : pwProtectedKey;
}
