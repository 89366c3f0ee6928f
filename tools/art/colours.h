// The named colours of the pictures. Every picture lists the colours of its own table; the
// shared palette is the union of those lists, so a picture never loses a colour when it is
// mapped into the realised palette.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Always entry 0 of a picture's table: outlines, and every transparent pixel.
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
// The comic strips' greys and the default sea colour belong to the shared palette as well.
inline constexpr Rgb kComicLight{0xBD, 0xBD, 0xBD};
inline constexpr Rgb kComicDark{0x52, 0x52, 0x52};
inline constexpr Rgb kSea{51, 255, 204};

inline constexpr Rgb kRed{228, 32, 40};
inline constexpr Rgb kDarkRed{140, 16, 32};
inline constexpr Rgb kPink{255, 140, 170};
inline constexpr Rgb kPalePink{255, 200, 214};
inline constexpr Rgb kMagenta{232, 48, 160};
inline constexpr Rgb kOrange{255, 136, 16};
inline constexpr Rgb kDarkOrange{204, 84, 8};
inline constexpr Rgb kYellow{255, 220, 24};
inline constexpr Rgb kPaleYellow{255, 244, 160};
inline constexpr Rgb kCream{255, 232, 196};
inline constexpr Rgb kTan{222, 176, 96};
inline constexpr Rgb kBrown{132, 80, 36};
inline constexpr Rgb kLime{150, 226, 48};
inline constexpr Rgb kPaleLime{206, 248, 128};
inline constexpr Rgb kGreen{40, 160, 64};
inline constexpr Rgb kDarkGreen{20, 96, 40};
inline constexpr Rgb kTeal{0, 168, 168};
inline constexpr Rgb kSkyBlue{120, 200, 255};
inline constexpr Rgb kBlue{40, 104, 232};
inline constexpr Rgb kNavy{24, 40, 128};
inline constexpr Rgb kPaleBlue{200, 236, 255};
inline constexpr Rgb kSteel{92, 128, 176};
inline constexpr Rgb kSilver{200, 208, 220};
inline constexpr Rgb kGrey{128, 128, 136};
inline constexpr Rgb kPurple{136, 64, 200};
inline constexpr Rgb kDarkPurple{80, 32, 120};
inline constexpr Rgb kLavender{196, 160, 240};
inline constexpr Rgb kOlive{104, 124, 64};
inline constexpr Rgb kDarkOlive{56, 68, 36};
inline constexpr Rgb kKhaki{212, 208, 150};

// The sea floor's sands, stones and weeds.
inline constexpr Rgb kSandLight{246, 226, 160};
inline constexpr Rgb kSand{226, 196, 122};
inline constexpr Rgb kSandDark{188, 150, 88};
inline constexpr Rgb kSandShadow{146, 110, 62};
inline constexpr Rgb kStoneLight{176, 172, 168};
inline constexpr Rgb kStone{124, 120, 120};
inline constexpr Rgb kStoneDark{80, 76, 80};
inline constexpr Rgb kWeedLight{120, 200, 72};
inline constexpr Rgb kWeed{48, 140, 56};
inline constexpr Rgb kWeedDark{24, 84, 40};
inline constexpr Rgb kShell{255, 176, 160};
inline constexpr Rgb kPebble{176, 96, 64};
inline constexpr Rgb kStarfish{248, 112, 40};

// n colours from dark through mid to light, evenly spaced along the two legs.
std::vector<Rgb> Ramp(Rgb dark, Rgb mid, Rgb light, int n);

// Weighted distance that keeps shades of one hue closer than neighbouring hues.
int ColourDistance(Rgb a, Rgb b);

}  // namespace art
