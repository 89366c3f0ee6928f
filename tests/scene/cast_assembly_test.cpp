#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "cast/blowfish.h"
#include "cast/bubble.h"
#include "cast/drubble.h"
#include "cast/fish.h"
#include "cast/grondel.h"
#include "cast/gurgle.h"
#include "cast/hunter.h"
#include "cast/pimsy.h"
#include "cast/prey.h"
#include "cast/squid.h"
#include "cast/swordfish.h"
#include "cast/wobbin.h"
#include "media/comic.h"
#include "media/gif_decoder.h"
#include "media/gif_work_area.h"
#include "media/sea_floor.h"
#include "platform/headless/headless.h"
#include "resources/module_resources.h"
#include "resources/module_state.h"
#include "scene/cast_assembly.h"
#include "settings/saver_settings.h"
#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace {

// A sprite that only remembers which kind it stands for.
struct StandIn : Sprite {
  explicit StandIn(CastKind k) : kind(k) {}
  CastKind kind;
};

// Stand-ins for every kind, recording each request; the third bubble cannot be made when
// failThirdBubble is set.
std::vector<CastKind> requests;
bool failThirdBubble = false;

Sprite* MakeStandIn(CastKind kind) {
  requests.push_back(kind);
  // The request is logged before it is counted, so the count includes the current one: two bubbles
  // are made and the third request gets null. A fourth would succeed again, which is why the case
  // using this also checks the number of requests.
  if (failThirdBubble && kind == CastKind::Bubble &&
      std::count(requests.begin(), requests.end(), kind) == 3) {
    return nullptr;
  }
  return new StandIn(kind);
}

class CastAssembly : public ::testing::Test {
 protected:
  // Each case gets a new fixture object, but the module handle, the request log and the failure
  // switch live outside it and would carry over from the case before.
  void SetUp() override {
    moduleInstance = platform::RegisterModule(resources::ModuleResources());
    settings.displayComics = 1;
    requests.clear();
    failThirdBubble = false;
  }
  void TearDown() override { Restart(); }
  // What the scene teardown frees, so that a case can assemble again.
  void Restart() {
    // TearDown runs this again after a case that has already called it, so a second pass must find
    // nothing to free. That is why the palette field is cleared through the reference and the
    // window list is emptied.
    stage.Shutdown();
    HPALETTE& palette = stage.Scene().palette;
    if (palette != nullptr) DeleteObject(palette);
    palette = nullptr;
    for (HWND w : windows) DestroyWindow(w);
    windows.clear();
  }
  // Returns 1 when the scene was assembled and 0 when it was refused. The window is recorded
  // first, so that it is destroyed in either case.
  std::int16_t Assemble(int w, int h, SpriteMaker make = MakeStandIn) {
    windows.push_back(stage_test::CreateTestWindow(w, h));
    return AssembleCast(windows.back(), settings, stage, make);
  }
  // The list as kind names: "comic", "floor", or the stand-in's kind number.
  std::vector<int> List() const {
    // Anything that is neither the comic nor the floor is cast to StandIn unchecked, so this may
    // only be called when every other sprite on the stage came from MakeStandIn.
    std::vector<int> out;
    for (Sprite* s = stage.NextSprite(nullptr); s != nullptr; s = stage.NextSprite(s)) {
      if (s == stage.Scene().comic) {
        out.push_back(kComic);
      } else if (s == stage.Scene().seaFloor) {
        out.push_back(kFloor);
      } else {
        out.push_back(static_cast<int>(static_cast<StandIn*>(s)->kind));
      }
    }
    return out;
  }
  // These two share one list with the kind numbers, so they stay distinct only while no CastKind
  // has the value -2 or -1.
  static constexpr int kComic = -2;
  static constexpr int kFloor = -1;

  SaverSettings settings;
  Stage stage;
  std::vector<HWND> windows;
};

int K(CastKind kind) {
  return static_cast<int>(kind);
}

// The ratios are taken against 640 x 480 in percent. For 400 x 300 both are 62.5, giving 63; for
// 599 x 9000 they are about 93.6 and 1875, whose mean of about 984 is held at 800. The result
// stays within 1 to 800.
TEST(SmallScreenScale, MeanOfBothRatiosRoundedAsTheSaverAlwaysHas) {
  const struct {
    int w, h;
    WORD scale;
  } cases[] = {
      {320, 240, 50},   {400, 300, 63},  {512, 384, 80},
      {560, 420, 88},   {599, 449, 94},  {3, 2, 1},  // a few pixels would give 0
      {0, 0, 1},        {1, 32767, 800},             // not 3,413 % and gigabytes of pictures
      {599, 9000, 800},
  };
  for (const auto& c : cases) EXPECT_EQ(SmallScreenScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
}

TEST_F(CastAssembly, BoundsTheScalesAndReplacesThemBelowSixHundredPixels) {
  // Width alone decides: 600 x 400 is lower than 480 pixels, yet its scales are only brought into
  // 1 to 800, while at 599 both are replaced by the window's own scale.
  const struct Case {
    int w, h;
    WORD size, speed;
    WORD expectedSize, expectedSpeed;
  } cases[] = {
      {600, 400, 0, 900, 1, 800},    // wide enough: only bounded
      {640, 480, 250, 37, 250, 37},  // in bounds: kept
      {599, 449, 100, 100, 94, 94},  // one pixel narrower: taken from the window
      {320, 240, 800, 1, 50, 50},    // the configured values play no part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    settings.sizeScale = c.size;
    settings.speedScale = c.speed;
    ASSERT_EQ(Assemble(c.w, c.h), 1);
    EXPECT_EQ(stage.Scene().settings.sizeScale, c.expectedSize);
    EXPECT_EQ(stage.Scene().settings.speedScale, c.expectedSpeed);
    EXPECT_EQ(settings.sizeScale, c.size);  // the profile's record stays as it was read
    Restart();
  }
}

TEST_F(CastAssembly, PreparesThePaletteTheRasterCapabilitiesAndTheDecoder) {
  ASSERT_EQ(Assemble(640, 480), 1);
  EXPECT_NE(stage.Scene().palette, nullptr);
  EXPECT_NE(stage.Scene().rasterCaps & RC_STRETCHBLT, 0);
  const GifWorkArea& decoder = SceneGifDecoder(stage.Scene());
  ASSERT_NE(decoder.decoder, nullptr);
  EXPECT_EQ(decoder.decoder->inputReady, 1);
  // The decoder lives in a global memory block of exactly its own size.
  EXPECT_EQ(GlobalSize(decoder.block), sizeof(GifDecoder));
}

TEST_F(CastAssembly, AddsTheCastInItsFixedOrderWithTheConfiguredCounts) {
  settings.bubbles = 2;
  settings.grondel = 1;
  settings.drubble = 1;
  settings.pimsy = 1;
  settings.wobbin = 1;
  settings.blowfish = 3;
  settings.swordfish = 2;
  settings.fish = 2;
  settings.squid = 1;
  settings.prey = 2;
  settings.hunters = 2;
  ASSERT_EQ(Assemble(640, 480), 1);
  using enum CastKind;
  // Every configured kind has a count of at least one, so the list pins down the place of each.
  // The gurgle has no count here and comes once, right after the scenery.
  EXPECT_EQ(List(),
            (std::vector<int>{kComic,       kFloor,       K(Gurgle), K(Bubble),   K(Bubble),   K(Grondel),
                              K(Drubble),   K(Pimsy),     K(Wobbin), K(Blowfish), K(Blowfish), K(Blowfish),
                              K(Swordfish), K(Swordfish), K(Fish),   K(Fish),     K(Squid),    K(Prey),
                              K(Prey),      K(Hunter),    K(Hunter)}));
  EXPECT_NE(stage.Scene().comic, nullptr);
}

// Counts the dialog and the options allow are kept; the profile's larger ones are bounded, so
// that a tick stays short enough for a key to end the saver.
TEST_F(CastAssembly, CountsAreBoundedAtNineHundredNinetyNineWithOneLine) {
  const struct {
    WORD asked;
    long made;
    bool said;
  } cases[] = {{99, 99, false}, {999, 999, false}, {1000, 999, true}, {65535, 999, true}};
  for (const auto& c : cases) {
    settings.fish = c.asked;
    settings.hunters = c.asked;
    // The log grows across assemblies, so without this each round would also count the requests of
    // the rounds before.
    requests.clear();
    testing::internal::CaptureStderr();
    ASSERT_EQ(Assemble(640, 480), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), CastKind::Fish), c.made) << c.asked;
    EXPECT_EQ(std::count(requests.begin(), requests.end(), CastKind::Hunter), c.made) << c.asked;
    EXPECT_EQ(stage.Scene().settings.fish, c.made) << c.asked;
    // Fish and hunters both exceed the bound in the last two rounds, yet only one line is written
    // for the two.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.said ? 1 : 0) << said;
    Restart();
  }
}

TEST_F(CastAssembly, WithNoCountsTheSceneStillHasItsScenery) {
  const struct {
    WORD comics;
    std::vector<int> list;
  } cases[] = {
      {1, {kComic, kFloor, K(CastKind::Gurgle)}},
      {0, {kFloor, K(CastKind::Gurgle)}},
  };
  // The fixture leaves all counts as a fresh settings record has them, so only the floor, the
  // gurgle and, if asked for, the comic appear.
  for (const auto& c : cases) {
    settings.displayComics = c.comics;
    ASSERT_EQ(Assemble(640, 480), 1);
    EXPECT_EQ(List(), c.list);
    EXPECT_EQ(stage.Scene().comic != nullptr, c.comics != 0);
    Restart();
  }
}

// A null from the maker is not a refusal: assembly still returns 1, the list holds the two bubbles
// that were made, and the grondel comes after them.
TEST_F(CastAssembly, AKindThatCannotBeMadeEndsEarlyAndTheNextKindsFollow) {
  settings.bubbles = 3;
  settings.grondel = 1;
  failThirdBubble = true;
  ASSERT_EQ(Assemble(640, 480), 1);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), CastKind::Bubble), 3);  // no fourth try
  EXPECT_EQ(List(), (std::vector<int>{kComic, kFloor, K(CastKind::Gurgle), K(CastKind::Bubble),
                                      K(CastKind::Bubble), K(CastKind::Grondel)}));
}

TEST_F(CastAssembly, RefusesWithoutAPaletteResource) {
  // A module with one sound and nothing else, so the palette lookup has a table to search but
  // finds no match.
  static const platform::ResourceEntry entries[] = {
      {{"WAVE"}, {"POP"}, reinterpret_cast<const BYTE*>("RIFF"), 4}};
  HINSTANCE program = moduleInstance;
  moduleInstance = platform::RegisterModule({entries, 1});
  // With bubbles asked for, an empty request log shows that the refusal comes before any sprite is
  // requested.
  settings.bubbles = 3;
  EXPECT_EQ(Assemble(640, 480), 0);
  EXPECT_EQ(stage.Scene().palette, nullptr);
  EXPECT_EQ(SceneGifDecoder(stage.Scene()).decoder, nullptr);
  EXPECT_EQ(stage.NextSprite(nullptr), nullptr);
  EXPECT_TRUE(requests.empty());
  // The fixture's module handle is put back once the substitute is unregistered, as later code
  // reads the global.
  platform::UnregisterModule(moduleInstance);
  moduleInstance = program;
}

TEST_F(CastAssembly, MakesEveryKindOfTheCast) {
  const struct {
    CastKind kind;
    const std::type_info& type;
  } cases[] = {
      {CastKind::Gurgle, typeid(GurgleSprite)},     {CastKind::Bubble, typeid(BubbleSprite)},
      {CastKind::Grondel, typeid(GrondelSprite)},   {CastKind::Drubble, typeid(DrubbleSprite)},
      {CastKind::Pimsy, typeid(PimsySprite)},       {CastKind::Wobbin, typeid(WobbinSprite)},
      {CastKind::Blowfish, typeid(BlowfishSprite)}, {CastKind::Swordfish, typeid(SwordfishSprite)},
      {CastKind::Fish, typeid(FishSprite)},         {CastKind::Squid, typeid(SquidSprite)},
      {CastKind::Prey, typeid(PreySprite)},         {CastKind::Hunter, typeid(HunterSprite)},
  };
  for (const auto& c : cases) {
    Sprite* sprite = MakeCastSprite(c.kind);
    ASSERT_NE(sprite, nullptr);
    // Applied to a dereferenced Sprite pointer, typeid gives the class actually made, not the
    // base.
    EXPECT_EQ(typeid(*sprite), c.type) << K(c.kind);
    stage.Add(sprite);  // the stage destroys it
  }
  // The twelve sprites added above are still on the stage, so the checks below take the comic and
  // the floor from the scene and not from the list, which List could not read with real sprites
  // anyway.
  ASSERT_EQ(Assemble(640, 480, MakeCastSprite), 1);
  const SceneContext& scene = stage.Scene();
  const Sprite& comic = *scene.comic;
  const Sprite& seaFloor = *scene.seaFloor;
  EXPECT_EQ(typeid(comic), typeid(ComicSprite));
  EXPECT_EQ(typeid(seaFloor), typeid(SeaFloorSprite));
}

// The whole scene as the saver window builds it, on the virtual clock: the first strip after
// five seconds, then an hour in five-second ticks with its blackouts and repaints. The
// pictures are saved as backdrop_*.png in the build tree.
TEST(BackdropScene, StripBehindTheCastAndAnHourOfBlackoutsAndRepaints) {
  test_support::TempConfigDir config;  // no profile: every setting at its default
  constexpr DWORD kStart = 1000;
  platform::headless::Start(640, 480, kStart);
  moduleInstance = platform::RegisterModule(resources::ModuleResources());
  SaverSettings profile;
  profile.init();
  profile.sound = 0;
  // The pixel checked at 179, 61 belongs to a particular strip, so the strip must not be chosen at
  // random.
  profile.randomStrips = 0;
  HWND window = stage_test::CreateTestWindow(640, 480);
  Stage stage;
  ASSERT_EQ(AssembleCast(window, profile, stage), 1);
  // The palette exists only after assembly, so attaching the window has to follow it, and the cast
  // is started on the attached stage.
  stage.Attach(window, stage.Scene().palette);
  ASSERT_EQ(StartCast(stage), 0);
  stage.StartTicking();

  DWORD now = kStart;
  int blackouts = 0;
  // Calls the timer procedure directly, moving the clock first so that both agree on the time. A
  // blackout is counted on the tick that enters the black wait, so one lasting many ticks counts
  // once.
  auto runUntil = [&](DWORD until, DWORD tick) {
    while (now < until) {
      now += tick;
      platform::headless::SetClock(now);
      const std::int16_t before = stage.Scene().seaFloor->state;
      Stage::OnTick(nullptr, WM_TIMER, Stage::kTimerId, now);
      if (before != SeaFloorSprite::kBlackWait &&
          stage.Scene().seaFloor->state == SeaFloorSprite::kBlackWait) {
        ++blackouts;
      }
    }
  };
  HDC background = stage.BackgroundDC();
  // The background may hold only the nearest colour its device can show, so pixels are compared
  // with that and not with the configured value.
  const COLORREF sea = GetNearestColor(background, profile.seaColor);
  auto backdrop = [&] {
    std::vector<COLORREF> pixels;
    // Every third pixel both ways, 160 rows of 214, is enough to tell two backdrops apart.
    for (int y = 0; y < 480; y += 3) {
      for (int x = 0; x < 640; x += 3) pixels.push_back(GetPixel(background, x, y));
    }
    return pixels;
  };

  runUntil(kStart + 6000, 10);
  EXPECT_EQ(GetPixel(background, 179, 61), RGB(0, 0, 0));  // the first strip's frame
  EXPECT_NE(GetPixel(background, 320, 240), sea);
  EXPECT_EQ(GetPixel(background, 5, 5), sea);
  EXPECT_TRUE(platform::headless::SaveScreenshot("backdrop_scene.png"));

  // The first leg ends exactly at 7000, so five-second ticks overrun each later mark by a second:
  // this one asks for 901000 and stops at 902000.
  runUntil(kStart + 900000, 5000);
  const auto beforeBlackout = backdrop();
  runUntil(kStart + 915000, 5000);
  EXPECT_EQ(blackouts, 1);
  EXPECT_EQ(GetPixel(background, 5, 5), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(background, 320, 479), RGB(0, 0, 0));
  EXPECT_TRUE(platform::headless::SaveScreenshot("backdrop_blackout.png"));

  runUntil(kStart + 995000, 5000);
  EXPECT_EQ(GetPixel(background, 5, 5), sea);
  EXPECT_EQ(GetPixel(background, 179, 61), RGB(0, 0, 0));  // the strip shown again
  EXPECT_NE(backdrop(), beforeBlackout);                   // new corals
  EXPECT_TRUE(platform::headless::SaveScreenshot("backdrop_repainted.png"));

  runUntil(kStart + 3600000, 5000);
  // The count runs from the start of the scene. At 16 minutes apart, a fourth blackout would fall
  // at about 63 minutes, after the hour.
  EXPECT_EQ(blackouts, 3);  // at about 15, 31 and 47 minutes

  EndCast(stage);
  DestroyWindow(window);
}

}  // namespace
