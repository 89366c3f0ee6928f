// The generated pictures against their table: sizes, depths, colour counts, frames, the
// black-where-transparent rule, the shared palette, the hot spots the cast relies on, outlines
// that close inside their frames and animation that moves more than a cut-out would.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "bmp_reader.h"

namespace art_test {
namespace {

// Frame edges a picture may cover: the sea floor tiles across and sits on the bottom edge,
// the corals stand on the floor. Every other outline closes inside its frame.
enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

struct PictureRow {
  const char* stem;
  bool directions;
  int width, height, bitsPerPixel, colours, frames;
  int edges = 0;
};

const PictureRow kPictures[] = {
    {"grondel", true, 104, 1540, 4, 6, 11},
    {"drubble", true, 129, 1392, 4, 9, 12},
    {"pimsy", true, 74, 195, 4, 4, 3},
    {"wobbin", true, 100, 240, 4, 9, 3},
    {"blowfish", true, 81, 186, 4, 6, 3},
    {"blowup", true, 152, 248, 4, 6, 2},
    {"sword", true, 151, 165, 4, 8, 3},
    {"squid", true, 93, 165, 4, 5, 3},
    {"hunter", true, 142, 264, 4, 7, 3},
    {"eating", true, 265, 798, 4, 12, 7},
    {"prey", true, 88, 180, 4, 6, 3},
    {"fish1", true, 37, 126, 4, 6, 3},
    {"fish2", true, 35, 117, 4, 6, 3},
    {"fish3", true, 60, 123, 4, 7, 3},
    {"fish4", true, 87, 81, 4, 6, 3},
    {"fish5", true, 53, 126, 4, 8, 3},
    {"fish6", true, 135, 240, 4, 9, 3},
    {"bubble1", false, 20, 37, 4, 6, 1},
    {"bubble2", false, 22, 22, 4, 6, 1},
    {"bottom", false, 307, 130, 4, 15, 1, kLeft | kRight | kBottom},
    {"coral1", false, 141, 99, 8, 105, 1, kBottom},
    {"coral2", false, 154, 139, 8, 97, 1, kBottom},
};

std::vector<std::string> Bases(const PictureRow& row) {
  if (!row.directions) return {row.stem};
  return {std::string(row.stem) + "l", std::string(row.stem) + "r"};
}

struct Pair {
  Bmp image;
  Bmp mask;
  bool Opaque(int x, int y) const { return mask.At(x, y) == 1; }
};

Pair Load(const std::string& base) {
  auto image = LoadBmp(base + "_image.bmp");
  auto mask = LoadBmp(base + "_mask.bmp");
  EXPECT_TRUE(image && mask) << base;
  return {image.value_or(Bmp{}), mask.value_or(Bmp{})};
}

TEST(Pictures, MatchTheirTableAndKeepTheMaskRules) {
  for (const PictureRow& row : kPictures) {
    for (const std::string& base : Bases(row)) {
      SCOPED_TRACE(base);
      const Pair p = Load(base);
      ASSERT_EQ(p.image.width, row.width);
      ASSERT_EQ(p.image.height, row.height);
      EXPECT_EQ(p.image.bitsPerPixel, row.bitsPerPixel);
      EXPECT_EQ(p.image.clrUsed, static_cast<unsigned>(row.colours));
      ASSERT_EQ(p.mask.width, row.width);
      ASSERT_EQ(p.mask.height, row.height);
      EXPECT_EQ(p.mask.bitsPerPixel, 1);
      EXPECT_EQ(p.mask.table, (std::vector<Rgb>{{255, 255, 255}, {0, 0, 0}}));

      const int frameHeight = row.height / row.frames;
      std::vector<int> opaquePerFrame(row.frames);
      int blackLeaks = 0;
      for (int y = 0; y < row.height; ++y)
        for (int x = 0; x < row.width; ++x) {
          if (p.Opaque(x, y))
            ++opaquePerFrame[y / frameHeight];
          else if (!(p.image.ColourAt(x, y) == Rgb{0, 0, 0}))
            ++blackLeaks;
        }
      EXPECT_EQ(blackLeaks, 0) << "coloured pixels under the white of the mask";
      for (int f = 0; f < row.frames; ++f) EXPECT_GT(opaquePerFrame[f], 0) << "frame " << f;
    }
  }
}

TEST(Pictures, RightFacingPicturesMirrorTheLeft) {
  for (const PictureRow& row : kPictures) {
    if (!row.directions) continue;
    SCOPED_TRACE(row.stem);
    const Pair l = Load(std::string(row.stem) + "l");
    const Pair r = Load(std::string(row.stem) + "r");
    int differ = 0;
    for (int y = 0; y < row.height; ++y)
      for (int x = 0; x < row.width; ++x) differ += l.mask.At(x, y) != r.mask.At(row.width - 1 - x, y);
    EXPECT_EQ(differ, 0);
  }
}

// An opaque pixel on a frame's edge is a shape cut off by the frame: its outline is missing
// there, and the next frame's copy or the sprite's neighbour shows the straight cut.
TEST(Pictures, OutlinesCloseInsideTheirFrames) {
  for (const PictureRow& row : kPictures) {
    // The right-facing picture mirrors this one (tested above).
    const std::string base = Bases(row).front();
    const int frameHeight = row.height / row.frames;
    const Pair p = Load(base);
    ASSERT_EQ(p.mask.height, row.height) << base;
    for (int f = 0; f < row.frames; ++f) {
      std::map<std::string, int> cut;
      for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < row.width; ++x) {
          if (!p.Opaque(x, f * frameHeight + y)) continue;
          const struct {
            Edge edge;
            const char* name;
            bool on;
          } edges[] = {{kLeft, "left", x == 0},
                       {kTop, "top", y == 0},
                       {kRight, "right", x == row.width - 1},
                       {kBottom, "bottom", y == frameHeight - 1}};
          for (const auto& e : edges)
            if (e.on && !(row.edges & e.edge)) ++cut[e.name];
        }
      for (const auto& [edge, count] : cut)
        ADD_FAILURE() << base << " frame " << f << ": " << count << " opaque pixels on the " << edge
                      << " edge";
    }
  }
}

// Frames that follow each other (the last one followed by the first, as the stroke kinds and
// the squid show them) change a good part of the figure: a fish whose frames differ only in
// the tip of its tail glides like a cut-out. Measured against the pixels either frame covers.
TEST(Pictures, ConsecutiveFramesMoveTheFigure) {
  constexpr double kLeastChange = 0.15;
  for (const PictureRow& row : kPictures) {
    if (row.frames < 2) continue;
    const int frameHeight = row.height / row.frames;
    const Pair p = Load(Bases(row).front());
    ASSERT_EQ(p.mask.height, row.height) << row.stem;
    for (int f = 0; f < row.frames; ++f) {
      const int g = (f + 1) % row.frames;
      int covered = 0;
      int changed = 0;
      for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < row.width; ++x) {
          const int a = f * frameHeight + y;
          const int b = g * frameHeight + y;
          const bool inA = p.Opaque(x, a);
          const bool inB = p.Opaque(x, b);
          if (!inA && !inB) continue;
          ++covered;
          changed += inA != inB || p.image.At(x, a) != p.image.At(x, b);
        }
      EXPECT_GE(changed, kLeastChange * covered) << row.stem << " frames " << f << " and " << g
                                                 << " differ in " << 100.0 * changed / covered << " %";
    }
  }
}

TEST(Palette, HoldsEveryPictureColourTheComicGreysAndTheSea) {
  auto palette = LoadBmp("palette.bmp");
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->bitsPerPixel, 8);
  EXPECT_EQ(palette->clrUsed, 256u);
  EXPECT_EQ(palette->width * palette->height, 256);
  const auto& t = palette->table;
  auto holds = [&](Rgb c) { return std::find(t.begin(), t.end(), c) != t.end(); };
  for (Rgb c :
       {Rgb{255, 255, 255}, Rgb{0xBD, 0xBD, 0xBD}, Rgb{0x52, 0x52, 0x52}, Rgb{0, 0, 0}, Rgb{51, 255, 204}})
    EXPECT_TRUE(holds(c)) << c.r << "," << c.g << "," << c.b;
  for (const PictureRow& row : kPictures)
    for (const std::string& base : Bases(row)) {
      const Pair p = Load(base);
      for (Rgb c : p.image.table) EXPECT_TRUE(holds(c)) << base << ": " << c.r << "," << c.g << "," << c.b;
    }
}

TEST(SeaFloor, TilesAcrossAndSitsOnTheBottomEdge) {
  const Pair p = Load("bottom");
  const int last = p.image.width - 1;
  int opacityBreaks = 0;
  int colourBreaks = 0;
  for (int y = 0; y < p.image.height; ++y) {
    opacityBreaks += p.Opaque(0, y) != p.Opaque(last, y);
    colourBreaks +=
        p.Opaque(0, y) && p.Opaque(last, y) && !(p.image.ColourAt(0, y) == p.image.ColourAt(last, y));
  }
  EXPECT_LE(opacityBreaks, 2);
  EXPECT_LE(colourBreaks, 6);
  for (int x = 0; x <= last; ++x) ASSERT_TRUE(p.Opaque(x, p.image.height - 1)) << x;
}

// The corals stand on the floor: their lowest row is covered.
TEST(Corals, StandOnTheirBottomRow) {
  for (const char* base : {"coral1", "coral2"}) {
    const Pair p = Load(base);
    int covered = 0;
    for (int x = 0; x < p.image.width; ++x) covered += p.Opaque(x, p.image.height - 1);
    EXPECT_GT(covered, 10) << base;
  }
}

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  double CentreX() const { return (left + right + 1) / 2.0; }
  double CentreY() const { return (top + bottom + 1) / 2.0; }
};

Box OpaqueBox(const Pair& p, int frame, int frameHeight) {
  Box b;
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < p.image.width; ++x)
      if (p.Opaque(x, frame * frameHeight + y)) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST(HotSpots, SwordTipIsOpaqueInEveryFrameAndHeading) {
  const int tips[2][3] = {{6, 1, 7}, {144, 149, 143}};
  for (int heading = 0; heading < 2; ++heading) {
    const Pair p = Load(heading == 0 ? "swordl" : "swordr");
    for (int f = 0; f < 3; ++f) {
      EXPECT_TRUE(p.Opaque(tips[heading][f], f * 55 + 38)) << heading << " frame " << f;
      // The tip is the front-most point of the sword: nothing is opaque ahead of it on its row.
      const int ahead = heading == 0 ? tips[heading][f] - 1 : tips[heading][f] + 1;
      EXPECT_FALSE(p.Opaque(ahead, f * 55 + 38)) << heading << " frame " << f;
    }
  }
}

TEST(HotSpots, HunterMouthPreyHeadAndTheReachOfTheJaws) {
  for (int heading = 0; heading < 2; ++heading) {
    SCOPED_TRACE(heading);
    const auto front = [&](int width, int inset) { return heading == 0 ? inset : width - 1 - inset; };
    const Pair hunter = Load(heading == 0 ? "hunterl" : "hunterr");
    for (int f = 0; f < 3; ++f)
      EXPECT_TRUE(hunter.Opaque(front(142, 1), f * 88 + 54)) << "mouth, frame " << f;
    const Pair prey = Load(heading == 0 ? "preyl" : "preyr");
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(prey.Opaque(front(88, 2), f * 60 + 30)) << "head, frame " << f;
    // With its jaws wide the eating hunter reaches past the bite point (39 pixels ahead of
    // the hunting mouth, 84 pixels into the eating picture): jaws above and below the
    // mouth's height, ahead of that point.
    const Pair eating = Load(heading == 0 ? "eatingl" : "eatingr");
    const int mouthRow = 114 + 54 + 11;
    bool above = false;
    bool below = false;
    for (int x = 0; x <= 84; ++x)
      for (int dy = 2; dy < 30; ++dy) {
        above |= eating.Opaque(front(265, x), mouthRow - dy);
        below |= eating.Opaque(front(265, x), mouthRow + dy);
      }
    EXPECT_TRUE(above && below);
    // The last eating frame closes where the hunting picture takes over: at the front.
    const Box last = OpaqueBox(eating, 6, 114);
    EXPECT_LE(heading == 0 ? last.left : 264 - last.right, 2);
  }
}

TEST(HotSpots, BlownUpPictureIsCentredOnTheBlowfish) {
  for (const char* dir : {"l", "r"}) {
    const Box fish = OpaqueBox(Load(std::string("blowfish") + dir), 0, 62);
    const Box ball = OpaqueBox(Load(std::string("blowup") + dir), 0, 124);
    EXPECT_NEAR(fish.CentreX(), 81 / 2.0, 3) << dir;
    EXPECT_NEAR(fish.CentreY(), 62 / 2.0, 3) << dir;
    EXPECT_NEAR(ball.CentreX(), 152 / 2.0, 3) << dir;
    EXPECT_NEAR(ball.CentreY(), 124 / 2.0, 3) << dir;
  }
}

TEST(Icon, HoldsA32AndA16PixelImageWithTheirMasks) {
  const auto b = ReadBytes(kGenerated + "marbeck.ico");
  ASSERT_GE(b.size(), 6u + 32);
  EXPECT_EQ(b[2] | b[3] << 8, 1);  // an icon, not a cursor
  ASSERT_EQ(b[4] | b[5] << 8, 2);
  for (int i = 0; i < 2; ++i) {
    const size_t entry = 6 + i * 16;
    const int size = i == 0 ? 32 : 16;
    EXPECT_EQ(b[entry], size);
    EXPECT_EQ(b[entry + 2], 16);
    const size_t at = Get32(b, entry + 12);
    const size_t bytes = Get32(b, entry + 8);
    ASSERT_LE(at + bytes, b.size());
    EXPECT_EQ(Get32(b, at), 40u);
    EXPECT_EQ(Get32(b, at + 8), static_cast<std::uint32_t>(2 * size));  // colour rows and mask rows
    // Header, 16 colours, 4-bit rows, then 1-bit mask rows padded to four bytes.
    EXPECT_EQ(bytes, 40 + 16 * 4 + size * size / 2 + size * ((size + 31) / 32 * 4));
  }
}

TEST(Generator, DrawsTheSameBytesEveryRun) {
  namespace fs = std::filesystem;
  const fs::path tool = "tools/art/marbeck-art";
  ASSERT_TRUE(fs::exists(tool));
  const fs::path root = fs::temp_directory_path() / ("marbeck-art-test-" + std::to_string(::getpid()));
  const fs::path runs[] = {root / "a", root / "b"};
  for (const fs::path& dir : runs) {
    fs::create_directories(dir);
    ASSERT_EQ(std::system((tool.string() + " " + dir.string()).c_str()), 0);
  }
  int files = 0;
  for (const auto& entry : fs::directory_iterator(runs[0])) {
    ++files;
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(runs[1] / entry.path().filename()))
        << entry.path().filename();
  }
  EXPECT_GT(files, 80);
  fs::remove_all(root);
}

}  // namespace
}  // namespace art_test
