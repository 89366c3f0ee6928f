/*
 * Drives the comic strip sprite one Step at a time on a headless stage and checks where a strip is
 * drawn, when it appears, which one comes next, and how pausing and failed loads behave. The
 * sprite's cycle runs from waiting through choose, load, draw and rearm back to waiting. Tests set
 * the virtual clock and then step, so deadlines are checked to the millisecond; several write the
 * state directly to enter the cycle at the point of interest. The stage owns the sprites, so no
 * test deletes one.
 */
#include <algorithm>
#include <numeric>
#include <vector>

#include "media/comic.h"
#include "tests/media/backdrop_fixture.h"

namespace {

using media_test::BackdropScene;
using media_test::kClockStart;
using platform::headless::SetClock;

// Differs from the black frame, so the pixels just outside a strip show whether it kept to its
// rectangle.
constexpr COLORREF kSea = RGB(0, 0, 200);

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  return SIZE{static_cast<std::int16_t>(info.bmWidth), static_cast<std::int16_t>(info.bmHeight)};
}

// Steps until the sprite leaves `state`, at most `limit` steps; the steps taken.
int StepWhile(ComicSprite& comic, std::int16_t state, int limit = 10) {
  // The limit ends the loop for a sprite that stays in the state; a state left at the first step
  // gives 1.
  int steps = 0;
  while (comic.state == state && steps < limit) {
    comic.Step();
    ++steps;
  }
  return steps;
}

TEST(ComicPlacement, ShrinksToThreeQuartersOfTheStageAndCentresWithABlackFrame) {
  // Strips are 370 x 470 and are shrunk but not enlarged. They are centred across, rounding down:
  // (640 - 281) / 2 gives 179. On a stage 480 high the room above is half of what is left, (480 -
  // 357) / 2 = 61; on one 600 high it is a quarter, (600 - 446) / 4 = 38.
  const struct Case {
    int w, h;
    WORD caps;
    int stripW, stripH, x, y;
  } cases[] = {
      {640, 480, RC_STRETCHBLT, 281, 357, 179, 61},
      {800, 600, RC_STRETCHBLT, 351, 446, 224, 38},  // taller than 500: a quarter of the room above
      {1024, 768, RC_STRETCHBLT, 370, 470, 327, 74},
      {640, 480, 0, 370, 470, 135, 5},  // a display that cannot stretch shows it whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " caps " << c.caps);
    BackdropScene scene(c.w, c.h);
    // Set after the scene is built, which writes its own value, and before the load, which settles
    // the strip's size.
    scene.stage.Scene().rasterCaps = c.caps;
    auto* comic = scene.Add<ComicSprite>();
    HBITMAP strip = comic->LoadComicBitmap(1);
    ASSERT_NE(strip, nullptr);
    const SIZE size = SizeOf(strip);
    EXPECT_EQ(size.cx, c.stripW);
    EXPECT_EQ(size.cy, c.stripH);

    scene.Fill(kSea);
    // Clears earlier marks so that the one rectangle counted below is the one DrawComic adds.
    scene.stage.ClearDirty();
    comic->DrawComic(strip);
    DeleteObject(strip);
    // Last column and row inside the strip: 179 + 281 - 1 = 459 in the first case. The dirty
    // rectangle's right and bottom lie one beyond these.
    const int right = c.x + c.stripW - 1, bottom = c.y + c.stripH - 1;
    for (auto [x, y] : {std::pair{c.x, c.y}, {right, c.y}, {c.x, bottom}, {right, bottom}}) {
      EXPECT_EQ(scene.Pixel(x, y), RGB(0, 0, 0)) << x << ", " << y;
    }
    EXPECT_EQ(scene.Pixel(c.x - 1, c.y), kSea);
    EXPECT_EQ(scene.Pixel(right + 1, bottom), kSea);
    EXPECT_EQ(scene.Pixel(c.x, bottom + 1), kSea);
    EXPECT_NE(scene.Pixel(c.x + c.stripW / 2, c.y + 1), kSea);  // the strip itself, inside the frame
    ASSERT_EQ(scene.stage.Dirty()->count(), 1);
    const RECT marked = (*scene.stage.Dirty())[0];
    EXPECT_EQ((std::vector<int>{marked.left, marked.top, marked.right, marked.bottom}),
              (std::vector<int>{c.x, c.y, right + 1, bottom + 1}));
  }
}

TEST(ComicCycle, FirstStripAfterFiveSecondsThenEveryStripDelay) {
  BackdropScene scene(640, 480);
  scene.settings.stripDelay = 999;
  auto* comic = scene.Add<ComicSprite>();
  // Counted before a strip is loaded, so that equal counts at the end show its bitmap was
  // released.
  const int objects = platform::GdiObjectCount();
  comic->Notify(NotifyReset, 0, nullptr);
  comic->Notify(NotifyStart, 0, nullptr);
  EXPECT_EQ(comic->drawKind, kDrawNone);
  EXPECT_EQ(comic->state, ComicSprite::kWaiting);

  SetClock(kClockStart + 5000);
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kWaiting);  // strictly after the deadline
  SetClock(kClockStart + 5001);
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kChoose);
  comic->Step();
  EXPECT_EQ(comic->stripNumber, 1);
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kDraw);
  EXPECT_NE(comic->stripBitmap, nullptr);
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kRearm);
  EXPECT_EQ(comic->stripBitmap, nullptr);
  // The strip's top left corner on a 640 x 480 stage, as in the placement table.
  EXPECT_EQ(scene.Pixel(179, 61), RGB(0, 0, 0));
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kWaiting);
  // The delay is in seconds and runs from the clock at the rearming step, 5001, not from the
  // deadline before it.
  EXPECT_EQ(comic->deadline, kClockStart + 5001 + 999000);
  EXPECT_EQ(platform::GdiObjectCount(), objects);  // the strip lives on only as pixels
}

// The millisecond clock is 32 bits wide and starts again at 0. In the second case the deadline
// wraps to 1499 while the clock is still near the top, so a plain "now > deadline" would end the
// wait at once. In the third the deadline is 100 below the top and the clock reads 99 at the last
// step, so the same comparison would go on waiting.
TEST(ComicCycle, WaitEndsOnTimeAcrossTheClocksWrap) {
  const struct Case {
    const char* what;
    DWORD start;
    WORD delay;
  } cases[] = {
      {"far from the wrap", kClockStart, 2},
      {"deadline past the wrap", 0xFFFFFFFFu - 500, 2},
      {"deadline just below the wrap, clock beyond it", 0xFFFFFFFFu - 2100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackdropScene scene(640, 480);
    scene.settings.stripDelay = c.delay;
    auto* comic = scene.Add<ComicSprite>();
    SetClock(c.start);
    comic->state = ComicSprite::kRearm;
    comic->Step();
    const DWORD deadline = c.start + c.delay * 1000u;
    ASSERT_EQ(comic->deadline, deadline);
    for (DWORD now : {c.start + 1, deadline - 1, deadline}) {
      SetClock(now);
      comic->Step();
      EXPECT_EQ(comic->state, ComicSprite::kWaiting) << now;
    }
    SetClock(deadline + 200);  // the next tick may land well after the deadline, past the wrap
    comic->Step();
    EXPECT_EQ(comic->state, ComicSprite::kChoose);
  }
}

TEST(ComicOrder, RandomCycleShowsEveryStripOnceThenStartsAgain) {
  BackdropScene scene(640, 480);
  scene.settings.randomStrips = 1;
  // A fixed seed gives the same order on each run, so the check that it is not simply ascending
  // cannot fail by chance.
  crt::srand(4321);
  auto* comic = scene.Add<ComicSprite>();
  comic->Notify(NotifyReset, 0, nullptr);
  std::vector<int> shown;
  for (int i = 0; i < 25; ++i) {
    // Goes straight back to choosing, without loading, drawing or waiting.
    comic->state = ComicSprite::kChoose;
    comic->Step();
    shown.push_back(comic->stripNumber);
  }
  std::vector<int> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all(25);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(sorted, all);
  EXPECT_NE(shown, all);  // not simply in order

  comic->state = ComicSprite::kChoose;
  comic->Step();
  // The 26th choice starts a new cycle: the marks of the old one are gone and only the strip just
  // chosen is marked, at its number less one.
  EXPECT_EQ(std::count(std::begin(comic->shownStrips), std::end(comic->shownStrips), 1), 1);
  EXPECT_EQ(comic->shownStrips[comic->stripNumber - 1], 1);
}

TEST(ComicOrder, SequentialOrderStartsAtOneAfterAReset) {
  BackdropScene scene(640, 480);
  auto* comic = scene.Add<ComicSprite>();
  // A number from the middle of the order, so that starting at 1 can only come from the reset.
  comic->stripNumber = 7;
  comic->Notify(NotifyReset, 0, nullptr);
  std::vector<int> shown;
  for (int i = 0; i < 26; ++i) {
    comic->state = ComicSprite::kChoose;
    comic->Step();
    shown.push_back(comic->stripNumber);
  }
  std::vector<int> expected(25);
  std::iota(expected.begin(), expected.end(), 1);
  expected.push_back(1);
  EXPECT_EQ(shown, expected);
}

TEST(ComicPause, TakesEffectOnlyBackInWaitingAndAnEarlyResumeDoesNothing) {
  BackdropScene scene(640, 480);
  auto* comic = scene.Add<ComicSprite>();
  comic->Notify(NotifyReset, 0, nullptr);
  comic->Notify(NotifyStart, 0, nullptr);
  comic->state = ComicSprite::kChoose;
  comic->Step();
  ASSERT_EQ(comic->state, ComicSprite::kLoad);

  comic->Pause();  // arrives while the strip is being decoded
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kDraw);
  comic->Resume();  // too early: the pause has not taken effect
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kRearm);
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kWaiting);
  // The pending pause is taken up at the first step in waiting, though the strip delay has not
  // passed.
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kPaused);
  EXPECT_EQ(comic->pendingState, 0);

  SetClock(kClockStart + 3600000);
  for (int i = 0; i < 5; ++i) comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kPaused);  // until the next Resume

  comic->Resume();
  // Resuming enters at the load and not at the choice, which is why the strip number stays the
  // same.
  EXPECT_EQ(comic->state, ComicSprite::kLoad);
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kDraw);
  EXPECT_EQ(comic->stripNumber, 1);  // the same strip again
}

TEST(ComicLoad, AStripThatCannotBeHadIsTriedAgainOnEveryTick) {
  BackdropScene scene(640, 480);
  auto* comic = scene.Add<ComicSprite>();
  // Both counts are compared after twenty failed attempts, where even one object or block left by
  // each would show.
  const int objects = platform::GdiObjectCount();
  const int blocks = platform::GlobalBlockCount();
  comic->state = ComicSprite::kLoad;
  comic->stripNumber = 26;  // no such resource
  EXPECT_EQ(StepWhile(*comic, ComicSprite::kLoad), 10);
  EXPECT_EQ(comic->stripBitmap, nullptr);

  comic->stripNumber = 3;
  GifWorkArea& area = SceneGifDecoder(scene.stage.Scene());
  GifDecoder* decoder = area.decoder;
  area.decoder = nullptr;  // no decoder to decode with
  EXPECT_EQ(StepWhile(*comic, ComicSprite::kLoad), 10);
  EXPECT_EQ(platform::GdiObjectCount(), objects);
  EXPECT_EQ(platform::GlobalBlockCount(), blocks);

  // With the decoder back, a single step is enough: the failures left nothing in the sprite that
  // needs a reset.
  area.decoder = decoder;
  comic->Step();
  EXPECT_EQ(comic->state, ComicSprite::kDraw);
}

}  // namespace
