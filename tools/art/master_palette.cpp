#include "master_palette.h"

#include <algorithm>

namespace art {

namespace {

void AddOnce(std::vector<Rgb>& palette, Rgb c) {
  if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
}

}  // namespace

bool BuildMasterPalette(const std::vector<std::vector<Rgb>>& tables, std::vector<Rgb>& palette,
                        std::string& problem) {
  palette = {kBlack, kWhite, kComicLight, kComicDark, kSea};
  for (const auto& table : tables)
    for (Rgb c : table) AddOnce(palette, c);
  if (palette.size() > 256) {
    problem = "the pictures use " + std::to_string(palette.size()) + " colours, more than 256";
    return false;
  }
  // Spare entries become shades of the sea, which serve a sea colour chosen away from the default.
  for (int i = 0; palette.size() < 256; ++i) {
    const int v = i % 64;
    const int h = i / 64;
    AddOnce(palette, {static_cast<std::uint8_t>(v * 2 + h * 17), static_cast<std::uint8_t>(60 + v * 3),
                      static_cast<std::uint8_t>(120 + v * 2 - h * 9)});
  }
  return true;
}

}  // namespace art
