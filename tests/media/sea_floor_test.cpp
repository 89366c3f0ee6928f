#include <string>
#include <string_view>
#include <vector>

#include "media/comic.h"
#include "media/pictures.h"
#include "media/sea_floor.h"
#include "tests/media/backdrop_fixture.h"

namespace {

using media_test::BackdropScene;
using media_test::kClockStart;
using platform::headless::SetClock;

constexpr COLORREF kSea = RGB(0, 64, 128);
constexpr COLORREF kDesktop = RGB(200, 0, 200);

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF colour = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return colour;
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  return SIZE{static_cast<std::int16_t>(info.bmWidth), static_cast<std::int16_t>(info.bmHeight)};
}

struct Picture {
  explicit Picture(const char* stem)
      : image(LoadSpriteImage((std::string(stem) + "_image").c_str(), 1, SceneContext{})),
        mask(LoadSpriteMask((std::string(stem) + "_mask").c_str(), 1, SceneContext{})) {}
  ~Picture() {
    DeleteObject(image);
    DeleteObject(mask);
  }
  // What the picture leaves at (x, y) when drawn over `under`.
  COLORREF Over(int x, int y, COLORREF under) const {
    return PixelOf(mask, x, y) == RGB(0, 0, 0) ? PixelOf(image, x, y) : under;
  }
  HBITMAP image;
  HBITMAP mask;
};

TEST(SeaBackground, TilesTheFloorFromTheLeftAlongTheBottomEdge) {
  BackdropScene scene(640, 480);
  auto* floor = scene.Add<SeaFloorSprite>();
  floor->DrawSeaBackground(1, kSea);

  Picture bottom("bottom");
  ASSERT_EQ(SizeOf(bottom.image).cx, 307);
  ASSERT_EQ(SizeOf(bottom.image).cy, 130);
  const COLORREF sea = GetNearestColor(scene.Background(), kSea);
  EXPECT_EQ(scene.Pixel(320, 10), sea);
  // Corals stand at least three pixels above the bottom edge, so the last rows show the floor
  // alone: copies at 0, 307 and 614, the third cut off after 26 pixels.
  for (int y = 477; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(scene.Pixel(x, y), bottom.Over(x % 307, y - 350, sea)) << x << ", " << y;
    }
  }
}

// The module's resources without the floor picture.
std::vector<platform::ResourceEntry> WithoutFloor() {
  const platform::ResourceTable& all = resources::ModuleResources();
  std::vector<platform::ResourceEntry> kept;
  for (std::size_t i = 0; i < all.count; ++i) {
    const char* name = all.entries[i].name.text;
    if (name == nullptr || std::string_view(name).substr(0, 6) != "BOTTOM") kept.push_back(all.entries[i]);
  }
  return kept;
}

TEST(SeaBackground, DrawsEachCoralWherePlacementPutsIt) {
  const auto withoutFloor = WithoutFloor();
  const struct {
    const char* what;
    bool floor;
    int floorHeight;  // what the corals stand on
  } cases[] = {{"with the floor", true, 130}, {"without a floor picture", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BackdropScene scene(640, 480);
    if (!c.floor) moduleInstance = platform::RegisterModule({withoutFloor.data(), withoutFloor.size()});
    auto* floor = scene.Add<SeaFloorSprite>();
    crt::srand(77);
    floor->DrawSeaBackground(1, kSea);
    const COLORREF sea = GetNearestColor(scene.Background(), kSea);
    EXPECT_EQ(scene.Pixel(630, 478) == sea, !c.floor);

    Picture corals[] = {Picture("coral1"), Picture("coral2")};
    const SIZE sizes[] = {SizeOf(corals[0].image), SizeOf(corals[1].image)};
    ASSERT_EQ(sizes[0].cx, 141);
    ASSERT_EQ(sizes[1].cy, 139);
    crt::srand(77);
    CoralPlacement placed[SeaFloorSprite::kMaxCorals];
    const int count = SeaFloorSprite::PlaceCorals(scene.stage.ClientRect(), c.floorHeight, sizes, placed);
    ASSERT_GE(count, 2);
    for (int i = 0; i < count; ++i) {
      const Picture& coral = corals[placed[i].kind];
      int checked = 0;
      for (int y = 0; y < sizes[placed[i].kind].cy; y += 7) {
        for (int x = 0; x < sizes[placed[i].kind].cx; x += 7) {
          // Without a floor the corals sink to the bottom edge, their tops alone showing.
          if (placed[i].area.top + y >= 480 || PixelOf(coral.mask, x, y) != RGB(0, 0, 0)) continue;
          ASSERT_EQ(scene.Pixel(placed[i].area.left + x, placed[i].area.top + y), PixelOf(coral.image, x, y));
          ++checked;
        }
      }
      EXPECT_GT(checked, 3) << "coral " << i;
    }
    if (!c.floor) platform::UnregisterModule(moduleInstance);
  }
}

TEST(CoralPlacement, CoralsNeverOverlapAndStayInTheirBand) {
  const struct Case {
    const char* what;
    RECT stage;
    int floorHeight;
    SIZE sizes[2];
  } cases[] = {
      {"640 x 480 at 100 %", {0, 0, 640, 480}, 130, {{141, 99}, {154, 139}}},
      {"320 x 240 at 50 %", {0, 0, 320, 240}, 65, {{71, 50}, {77, 70}}},
      {"narrower than two of the larger coral", {0, 0, 300, 480}, 130, {{141, 99}, {154, 139}}},
      {"no floor picture", {0, 0, 640, 480}, 0, {{141, 99}, {154, 139}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int fewest = SeaFloorSprite::kMaxCorals;
    for (unsigned seed = 1; seed <= 300; ++seed) {
      crt::srand(seed);
      CoralPlacement placed[SeaFloorSprite::kMaxCorals];
      const int count = SeaFloorSprite::PlaceCorals(c.stage, c.floorHeight, c.sizes, placed);
      ASSERT_LE(count, SeaFloorSprite::kMaxCorals);
      fewest = std::min(fewest, count);
      for (int i = 0; i < count; ++i) {
        const RECT& a = placed[i].area;
        const SIZE size = c.sizes[placed[i].kind];
        ASSERT_EQ(a.right - a.left, size.cx);
        ASSERT_EQ(a.bottom - a.top, size.cy);
        ASSERT_GE(a.left, 0);
        ASSERT_LT(a.left, c.stage.right - 2 * size.cx);
        // Tops from about a sixth of the coral above the floor's top edge down to where the
        // coral ends three pixels above the bottom; a band too thin for that is two pixels.
        const int topMin = c.stage.bottom - c.floorHeight + (size.cy / 3 - size.cy / 2);
        const int topMax = std::max(c.stage.bottom - size.cy - 3, topMin + 2);
        ASSERT_GE(a.top, topMin);
        ASSERT_LT(a.top, topMax);
        for (int j = 0; j < i; ++j) {
          RECT overlap;
          ASSERT_FALSE(IntersectRect(&overlap, &a, &placed[j].area)) << "seed " << seed;
        }
      }
    }
    EXPECT_LT(fewest, 3);  // some paintings have only two corals, or lose some for lack of room
  }
}

// A backdrop with a comic strip in front of the sea, on the virtual clock.
struct ClearingScene : BackdropScene {
  explicit ClearingScene(WORD clearScreen) : BackdropScene(640, 480) {
    settings.clearScreen = clearScreen;
    settings.stripDelay = 3600;
    settings.seaColor = kSea;
    comic = Add<ComicSprite>();
    floor = Add<SeaFloorSprite>();
    stage.Scene().comic = comic;
    stage.Scene().seaFloor = floor;
    Fill(kDesktop);
    floor->DrawSeaBackground(clearScreen, settings.seaColor);
    comic->Notify(NotifyReset, 0, nullptr);
    comic->Notify(NotifyStart, 0, nullptr);
    floor->Notify(NotifyStart, 0, nullptr);
  }
  // Steps both sprites at `now`, comic first as on the stage.
  void StepAt(DWORD now) {
    SetClock(now);
    comic->Step();
    floor->Step();
  }
  ComicSprite* comic;
  SeaFloorSprite* floor;
};

TEST(SeaFloorCycle, BlacksOutAfterFifteenMinutesAndRepaintsAfterOneMore) {
  ClearingScene scene(1);
  const COLORREF sea = GetNearestColor(scene.Background(), kSea);
  scene.StepAt(kClockStart);  // arms the first fifteen minutes
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kWait);
  scene.StepAt(kClockStart + 5001);  // the comic's first strip
  for (int i = 0; i < 5; ++i) scene.StepAt(kClockStart + 5002);
  ASSERT_EQ(scene.comic->state, ComicSprite::kWaiting);
  const auto painted = scene.Snapshot();

  scene.StepAt(kClockStart + 900000);
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kWait);
  scene.StepAt(kClockStart + 900001);
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kBlackout);
  EXPECT_EQ(scene.Pixel(0, 0), sea);
  scene.StepAt(kClockStart + 900011);
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kBlackWait);
  const auto black = scene.Snapshot();
  EXPECT_TRUE(std::all_of(black.begin(), black.end(), [](std::uint32_t p) { return p == 0; }));
  EXPECT_EQ(scene.comic->pendingState, ComicSprite::kPaused);
  scene.StepAt(kClockStart + 900021);
  EXPECT_EQ(scene.comic->state, ComicSprite::kPaused);  // it was waiting, so on its next step

  scene.StepAt(kClockStart + 960011);
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kBlackWait);
  scene.StepAt(kClockStart + 960012);
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kRedraw);
  scene.StepAt(kClockStart + 960022);
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kArm);
  EXPECT_EQ(scene.Pixel(0, 0), sea);
  EXPECT_EQ(scene.comic->state, ComicSprite::kLoad);  // the strip is shown again
  scene.StepAt(kClockStart + 960032);
  EXPECT_EQ(scene.floor->deadline, kClockStart + 960032 + 900000);
  scene.StepAt(kClockStart + 960042);
  EXPECT_EQ(scene.comic->state, ComicSprite::kRearm);
  EXPECT_EQ(scene.Pixel(179, 61), RGB(0, 0, 0));
  EXPECT_NE(scene.Snapshot(), painted);  // new corals
}

TEST(SeaFloorCycle, WithClearScreenOffNothingIsPaintedOrPaused) {
  ClearingScene scene(0);
  EXPECT_EQ(scene.Pixel(320, 10), kDesktop);  // the floor and corals go over the desktop
  DWORD now = kClockStart;
  for (int i = 0; i < 6; ++i) scene.StepAt(now += 5001);  // the first strip
  ASSERT_EQ(scene.comic->state, ComicSprite::kWaiting);
  const auto painted = scene.Snapshot();
  for (DWORD step : {900001u, 10u, 60001u, 10u, 10u, 10u}) {
    now += step;
    scene.StepAt(now);
  }
  EXPECT_EQ(scene.floor->state, SeaFloorSprite::kWait);  // a whole cycle went by
  EXPECT_EQ(scene.comic->pendingState, 0);
  EXPECT_NE(scene.comic->state, ComicSprite::kPaused);
  EXPECT_EQ(scene.Snapshot(), painted);
}

TEST(SeaFloorCycle, WaitsEndOnTimeAcrossTheClocksWrap) {
  const DWORD starts[] = {
      0xFFFFFFFFu - 450000,  // the deadline lies beyond the wrap
      0xFFFFFFFFu - 900100,  // the deadline lies just below the wrap, the next tick beyond it
  };
  for (DWORD start : starts) {
    SCOPED_TRACE(start);
    ClearingScene scene(1);
    scene.StepAt(start);
    scene.StepAt(start + 899990);
    EXPECT_EQ(scene.floor->state, SeaFloorSprite::kWait);
    scene.StepAt(start + 900200);
    EXPECT_EQ(scene.floor->state, SeaFloorSprite::kBlackout);
  }
}

}  // namespace
