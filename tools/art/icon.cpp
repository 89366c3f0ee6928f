// The saver's icon: Grondel grinning out of a porthole of sea, with a bubble rising. Sixteen
// pixels are too few for curves to survive reduction, so that size is set pixel by pixel.
#include <array>
#include <string_view>

#include "catalogue.h"

namespace art {

namespace {

// One letter per pixel: N ring, S sea, K outline and pupils, W eyes and teeth, O head, R grin,
// T tuft and tail, P bubble, D sand; dots are transparent.
constexpr std::array<std::string_view, 16> kSmallIcon = {
    ".....NNNNNN.....",  //
    "...NNSTTSTSNN...",  //
    "..NKKKKKKKKKKN..",  //
    ".NKWWWWKWWWWKPN.",  //
    ".NKWWWWKWWWWKSN.",  //
    "NSKWKKWKWKKWKSSN",  //
    "NSKWKKWKWKKWKTTN",  //
    "NSKOOOOOOOOOKTSN",  //
    "NKRWKWROOOOOKTSN",  //
    "NKRRRRROOOOOOKTN",  //
    "NSKRRRKOOOOOKTTN",  //
    ".NSKKKOOOOOKKSN.",  //
    ".NDDDKKKKKKDDDN.",  //
    "..NDDDDDDDDDDN..",  //
    "...NNDDDDDDNN...",  //
    ".....NNNNNN.....",  //
};

Rgb SmallIconColour(char c) {
  switch (c) {
    case 'N':
      return kNavy;
    case 'S':
      return kSea;
    case 'W':
      return kWhite;
    case 'O':
      return kOrange;
    case 'R':
      return kRed;
    case 'T':
      return kTeal;
    case 'P':
      return kPaleBlue;
    case 'D':
      return kSand;
    default:
      return kBlack;
  }
}

void DrawSmallIcon(Ink& ink, double size) {
  ink.Scale(size / 16, size / 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const char c = kSmallIcon[y][x];
      if (c == '.') continue;
      cairo_rectangle(ink.cairo(), x, y, 1, 1);
      ink.Fill(SmallIconColour(c));
    }
}

}  // namespace

void DrawIcon(Ink& ink, double size) {
  if (size < 24) return DrawSmallIcon(ink, size);
  ink.Scale(size / 32, size / 32);
  ink.OutlinedEllipse(16, 16, 15, 15, kSea, 1.4);
  ink.Save();
  ink.Ellipse(16, 16, 14.3, 14.3);
  cairo_clip(ink.cairo());
  ink.Polygon({{0, 26}, {10, 24}, {20, 27}, {32, 25}, {32, 32}, {0, 32}});
  ink.Fill(kSand);
  ink.Tail({24, 19}, 8, 6, 10, kTeal);
  ink.OutlinedBlob({{13, 6}, {13, 1}, {16, 4}, {18, 0}, {19, 4}, {22, 2}, {21, 8}}, kTeal, 1);
  ink.OutlinedBlob({{5, 17}, {8, 9}, {17, 7}, {24, 12}, {25, 20}, {20, 27}, {11, 27}, {6, 23}}, kOrange, 1.2);
  ink.OutlinedBlob({{5, 17.5}, {12, 19}, {19, 17}, {17, 23}, {10, 24}, {6, 21}}, kRed, 1);
  // His two buck teeth.
  ink.Polygon({{7.6, 18}, {11, 18.7}, {10.8, 22.2}, {7.9, 21.6}});
  ink.Outlined(kWhite, 0.8);
  ink.Polygon({{11, 18.7}, {14.6, 19}, {14.2, 22.4}, {10.8, 22.2}});
  ink.Outlined(kWhite, 0.8);
  ink.Restore();
  ink.Ellipse(16, 16, 15, 15);
  ink.Stroke(kNavy, 1.4);
  ink.Eye(17, 8.5, 4.2, 4.8, -0.6, 0.1);
  ink.Eye(9.5, 10, 4.4, 5, -0.6, 0.1);
  ink.OutlinedEllipse(26, 7, 2.6, 2.6, kPaleBlue, 0.9);
}

std::vector<Rgb> IconColours() {
  return {kBlack,    kWhite, kOrange, kRed,  kTeal,    kSea,   kSand,   kNavy,
          kPaleBlue, kCream, kYellow, kBlue, kSkyBlue, kGreen, kSilver, kGrey};
}

}  // namespace art
