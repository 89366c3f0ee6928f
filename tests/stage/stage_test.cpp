/*
 * Runs stages on small windows and checks the pixels, dirty rectangles, call order and object
 * counts that result. Changes to sprites and direct calls mark rectangles; Flush composes the
 * background and then the sprites inside them and brings those areas to the window, and a tick
 * steps the sprites before doing the same. Many tests paint a marker colour straight onto the
 * window, so that a pixel still showing it proves that nothing was copied there. Recorder sprites
 * write into a log local to the test, even from their destructors, so the stage must be shut down
 * or destroyed before that log goes.
 */
#include "stage/stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "stage/sprite.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/stage_pictures.h"

namespace {

using stage_test::Picture;
using stage_test::StageFixture;

constexpr COLORREF kSea = RGB(10, 60, 120);
constexpr COLORREF kFish = RGB(250, 200, 0);
// The scenes here do not use this colour, so it cannot be mistaken for something the stage drew.
constexpr COLORREF kMarker = RGB(255, 0, 255);

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Fill(HDC dc, RECT area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// A sprite that writes what happens to it into a shared log.
class Recorder : public Sprite {
 public:
  // The log is borrowed and must outlive the sprite, whose destructor still appends to it.
  Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  ~Recorder() override { log_->push_back(name_ + " destroyed"); }
  void Step() override { log_->push_back(name_ + " step"); }
  LONG Notify(std::int16_t code, std::int16_t, void*) override {
    log_->push_back(name_ + " notify " + std::to_string(code));
    return 7;
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class StageTest : public StageFixture {
 protected:
  StageTest() : StageFixture(200, 150) {}

  void SetUp() override {
    // Scenery: one colour, so every pixel that is not a sprite's shows it.
    Fill(stage.BackgroundDC(), stage.ClientRect(), kSea);
    stage.Invalidate(nullptr);
    // Leaves the window plain sea and the dirty list empty, the state in which the tests of this
    // fixture begin.
    stage.Flush();
  }

  // The copy reads through Dirty(), which is null once the stage is shut down.
  std::vector<RECT> Marked() const { return {stage.Dirty()->begin(), stage.Dirty()->end()}; }

  // The composition keeps the clipping of the last composed rectangle, outside of which
  // reading a pixel fails; each composition selects its own again.
  COLORREF InComposition(int x, int y) {
    SelectClipRgn(stage.CompositionDC(), nullptr);
    return GetPixel(stage.CompositionDC(), x, y);
  }

  // Reads through a context of its own and gives it back at once, so the stage's contexts are left
  // as they are.
  COLORREF OnWindow(int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
  }
};

TEST_F(StageTest, MarkedRectanglesAreClippedToTheClientArea) {
  struct Case {
    const char* name;
    RECT marked;
    bool kept;
    RECT expected;
  };
  // The client area is 200x150 with its right and bottom edges excluded. So {190, 140, 260, 300}
  // is cut to {190, 140, 200, 150}, while a rectangle that starts at x = 200 has nothing left and
  // is dropped, like one of zero width.
  const Case cases[] = {
      {"inside", {10, 10, 20, 20}, true, {10, 10, 20, 20}},
      {"partly left and above", {-5, -8, 20, 20}, true, {0, 0, 20, 20}},
      {"partly right and below", {190, 140, 260, 300}, true, {190, 140, 200, 150}},
      {"wholly outside", {200, 0, 250, 50}, false, {}},
      {"wholly above", {-40, -40, 300, -1}, false, {}},
      {"empty", {30, 30, 30, 40}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the marks of earlier cases would add to the count.
    stage.ClearDirty();
    stage.AddDirty(c.marked);
    ASSERT_EQ(Marked().size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_TRUE(Same(Marked()[0], c.expected));
    }
  }
}

TEST_F(StageTest, InvalidateOfNullLeavesExactlyTheClientRectangle) {
  stage.AddDirty({1, 1, 5, 5});
  stage.AddDirty({50, 50, 60, 60});
  // Null stands for the whole client area and takes the place of the two small marks instead of
  // joining them.
  stage.Invalidate(nullptr);
  ASSERT_EQ(Marked().size(), 1u);
  EXPECT_TRUE(Same(Marked()[0], RECT{0, 0, 200, 150}));
  const RECT r{10, 10, 12, 12};
  // This lies inside the area already marked, so the list does not grow.
  stage.Invalidate(&r);
  EXPECT_EQ(Marked().size(), 1u);
}

TEST_F(StageTest, ATickThatChangesNothingCopiesNothingToTheWindow) {
  std::vector<std::string> log;
  // The sprite gets no picture and is not shown, so its step runs without marking anything.
  stage.Add(new Recorder("still", &log));
  HDC dc = GetDC(window);
  Fill(dc, {0, 0, 200, 150}, kMarker);
  ReleaseDC(window, dc);
  stage.StartTicking();
  Stage::OnTick(nullptr, 0, 0, 0);
  EXPECT_EQ(log, std::vector<std::string>{"still step"});
  // The step was logged, yet the marker survives: with an empty dirty list the tick leaves the
  // window alone.
  EXPECT_EQ(OnWindow(100, 75), kMarker);
  // A marked rectangle is copied, and only that one.
  stage.AddDirty({10, 10, 20, 20});
  Stage::OnTick(nullptr, 0, 0, 0);
  // Inside the mark the sea is back; (25, 15) lies just beyond its right edge at 20 and keeps the
  // marker.
  EXPECT_EQ(OnWindow(15, 15), kSea);
  EXPECT_EQ(OnWindow(25, 15), kMarker);
  EXPECT_TRUE(Marked().empty());
  stage.Shutdown();  // before the log goes
}

TEST_F(StageTest, MaskedSpriteShowsTheBackgroundExactlyWhereTheMaskIsWhite) {
  Picture fish;
  const std::vector<std::string> rows = {"..##..", ".####.", "######", ".####.", "..##.."};
  stage_test::Draw(fish, rows, {{'#', kFish}});

  // Directly into the composition, on a flush.
  ShowSprite(stage, fish, 40, 30);
  stage.Flush();
  // Through the temporary bitmap, into the background.
  stage.DrawToDC(stage.BackgroundDC(), 100, 80, fish.image, fish.mask, 1, 0);
  // Drawing into the background does not show by itself. The 6x5 area has to be marked before a
  // flush brings it to the window.
  const RECT drawn{100, 80, 106, 85};
  stage.Invalidate(&drawn);
  stage.Flush();

  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The rows that made the picture also give the expected colours: a '#' is the fish and a '.'
      // lets the sea through.
      const COLORREF expected =
          rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? kFish : kSea;
      EXPECT_EQ(OnWindow(40 + x, 30 + y), expected) << "direct " << x << "," << y;
      EXPECT_EQ(InComposition(40 + x, 30 + y), expected);
      EXPECT_EQ(GetPixel(stage.BackgroundDC(), 100 + x, 80 + y), expected) << "indirect " << x << "," << y;
      EXPECT_EQ(OnWindow(100 + x, 80 + y), expected);
    }
  }
  // The sprite never reached the background; the pixels around both drawings are untouched.
  EXPECT_EQ(GetPixel(stage.BackgroundDC(), 42, 32), kSea);
  // Row 2 of the picture is solid over its full width, so these points touch the left side of one
  // drawing and the right side of the other.
  EXPECT_EQ(OnWindow(39, 32), kSea);
  EXPECT_EQ(OnWindow(106, 82), kSea);
}

TEST_F(StageTest, ImageWithoutMaskIsOpaqueAndFramesComeFromTheirBand) {
  // Three frames of 4x2: red, green, blue bands.
  HBITMAP strip = CreateBitmap(4, 6, 1, 32, nullptr);
  // A bitmap made without initial bits has undefined contents, so each band is painted through a
  // memory context.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, strip);
  Fill(dc, {0, 0, 4, 2}, RGB(255, 0, 0));
  Fill(dc, {0, 2, 4, 4}, RGB(0, 255, 0));
  Fill(dc, {0, 4, 4, 6}, RGB(0, 0, 255));
  // A bitmap can be selected into one context at a time and cannot be deleted while selected, so
  // it is taken out before the sprite receives it.
  SelectObject(dc, previous);
  DeleteDC(dc);

  auto* sprite = new Sprite;
  stage.Add(sprite);
  // The sprite owns the strip from here on, which is why the test does not delete it.
  sprite->SetImages(strip, nullptr, 3, kHandedOver);
  sprite->MoveTo(10, 10);
  sprite->Show();
  sprite->SetFrame(1);
  stage.Flush();
  // Frame 1 is rows 2 and 3 of the strip, the green band, drawn at y = 10 and 11.
  EXPECT_EQ(OnWindow(10, 10), RGB(0, 255, 0));
  EXPECT_EQ(OnWindow(13, 11), RGB(0, 255, 0));
  // One row below the frame there is sea, not the blue of the next band.
  EXPECT_EQ(OnWindow(10, 12), kSea);
  sprite->NextFrame();
  stage.Flush();
  EXPECT_EQ(OnWindow(11, 11), RGB(0, 0, 255));
}

TEST_F(StageTest, LaterSpritesCoverEarlierOnesAndClippingKeepsThemInTheRectangle) {
  Picture below, above;
  stage_test::Solid(below, 20, 20, RGB(200, 0, 0));
  stage_test::Solid(above, 20, 20, RGB(0, 200, 0));
  ShowSprite(stage, below, 50, 50);
  ShowSprite(stage, above, 60, 60);
  stage.Flush();
  EXPECT_EQ(OnWindow(55, 55), RGB(200, 0, 0));
  // The squares overlap from (60, 60) to (70, 70), and there the sprite added later wins.
  EXPECT_EQ(OnWindow(65, 65), RGB(0, 200, 0));
  EXPECT_EQ(OnWindow(79, 79), kSea);  // the corner pixel is transparent

  // Recomposing a small area inside the lower sprite leaves everything outside it alone,
  // also where the upper sprite covers the lower one.
  HDC dc = GetDC(window);
  // Overpainting the window makes visible which pixels the next flush copies.
  Fill(dc, {0, 0, 200, 150}, kMarker);
  ReleaseDC(window, dc);
  stage.AddDirty({52, 52, 56, 56});
  stage.Flush();
  EXPECT_EQ(OnWindow(53, 53), RGB(200, 0, 0));
  EXPECT_EQ(OnWindow(51, 53), kMarker);
  // The right edge of the mark is excluded, so x = 55 is the last column copied and 56 keeps the
  // marker.
  EXPECT_EQ(OnWindow(56, 53), kMarker);
  EXPECT_EQ(OnWindow(65, 65), kMarker);
}

TEST_F(StageTest, RemovingMarksAVisibleSpriteAndDestroysWhatTheStageOwns) {
  std::vector<std::string> log;
  Picture p;
  stage_test::Solid(p, 10, 10, kFish);
  auto* shown = new Recorder("shown", &log);
  auto* hidden = new Recorder("hidden", &log);
  // This one lives on the stack, so the stage must not delete it. It is declared after the log and
  // so is destroyed before it.
  Recorder kept("kept", &log);
  kept.deleteOnRemove = 0;
  stage.Add(shown);
  stage.Add(hidden);
  stage.Add(&kept);
  shown->SetImages(p.image, p.mask, 1, kBorrowed);
  shown->MoveTo(30, 40);
  shown->Show();
  hidden->SetImages(p.image, p.mask, 1, kBorrowed);
  // Uses up the marks left by adding and showing, so that what follows comes from the removals
  // alone.
  stage.Flush();

  stage.Remove(shown);
  ASSERT_EQ(Marked().size(), 1u);
  // The place the sprite leaves is marked so that the next flush can draw the scene without it.
  EXPECT_TRUE(Same(Marked()[0], RECT{30, 40, 40, 50}));
  stage.ClearDirty();
  stage.Remove(hidden);
  // A hidden sprite was not on the screen, so taking it away needs no redraw.
  EXPECT_TRUE(Marked().empty());
  stage.Remove(&kept);
  EXPECT_EQ(kept.stage, nullptr);
  stage.Remove(&kept);  // no longer listed: ignored
  stage.Remove(nullptr);
  // The kept sprite is missing here because it is still alive.
  EXPECT_EQ(log, (std::vector<std::string>{"shown destroyed", "hidden destroyed"}));
  EXPECT_EQ(stage.NextSprite(nullptr), nullptr);
}

TEST_F(StageTest, BroadcastAndStepsFollowTheOrderOfAdding) {
  std::vector<std::string> log;
  // A null sprite is refused with 0 and the list stays empty.
  EXPECT_EQ(stage.Add(nullptr), 0);
  Sprite* a = new Recorder("a", &log);
  Sprite* b = new Recorder("b", &log);
  Sprite* c = new Recorder("c", &log);
  EXPECT_EQ(stage.Add(a), 1);
  stage.Add(b);
  stage.Add(c);
  EXPECT_EQ(stage.NextSprite(nullptr), a);
  EXPECT_EQ(b->NextOnStage(b), c);
  EXPECT_EQ(c->NextOnStage(c), nullptr);
  stage.Broadcast(NotifyReset, 0, nullptr);
  // The number in each line is the code that reached Notify, here 1 for NotifyReset.
  EXPECT_EQ(log, (std::vector<std::string>{"a notify 1", "b notify 1", "c notify 1"}));
  log.clear();
  stage.Shutdown();
  // Shutdown destroys the sprites from first to last, in the order they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"a destroyed", "b destroyed", "c destroyed"}));
}

// Adding appends through the tail, which a removal of the last sprite moves back.
TEST_F(StageTest, AddingAfterRemovalsStillAppendsAtTheEnd) {
  std::vector<std::string> log;
  auto order = [&] {
    // Clearing first leaves only the lines of this broadcast; the text before the first space of
    // each is the sprite's name.
    log.clear();
    stage.Broadcast(NotifyReset, 0, nullptr);
    std::string names;
    for (const std::string& line : log) names += line.substr(0, line.find(' '));
    return names;
  };
  for (const char* name : {"a", "b", "c"}) stage.Add(new Recorder(name, &log));
  // The inner call gives a, the next b and the outermost c, so the tail itself is removed.
  stage.Remove(stage.NextSprite(stage.NextSprite(stage.NextSprite(nullptr))));  // c, the last
  stage.Add(new Recorder("d", &log));
  EXPECT_EQ(order(), "abd");
  while (stage.NextSprite(nullptr) != nullptr) stage.Remove(stage.NextSprite(nullptr));
  // The list has just been emptied from the front, so this add must start it afresh and not link
  // to a sprite already destroyed.
  stage.Add(new Recorder("e", &log));
  stage.Add(new Recorder("f", &log));
  EXPECT_EQ(order(), "ef");
  stage.Shutdown();  // while the log they write into lives
}

// The lists by kind answer what a walk of the whole stage filtered by kind would, in its
// order, through adds at the end and removals anywhere.
TEST_F(StageTest, SpritesOfAKindComeInTheStagesOrderThroughAddsAndRemovals) {
  auto scan = [&](std::int16_t kind) {
    std::vector<Sprite*> found;
    for (Sprite* s = stage.NextSprite(nullptr); s != nullptr; s = stage.NextSprite(s))
      if (s->kind == kind) found.push_back(s);
    return found;
  };
  auto sameAsScan = [&] {
    // Kind 0 has no list of its own. Sprites of that kind are added below too, and must stay out
    // of the others.
    for (std::int16_t kind = 1; kind < Stage::kKindLists; ++kind) {
      const auto listed = stage.SpritesOfKind(kind);
      if (std::vector<Sprite*>(listed.begin(), listed.end()) != scan(kind)) return false;
    }
    return stage.SpritesOfKind(0).empty() && stage.SpritesOfKind(Stage::kKindLists).empty();
  };
  // A fixed seed gives the same adds and removals on each run, so the round named in a failure can
  // be reached again.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after short periods.
    // The result runs from 0 to n - 1, and n must not be 0.
    return (seed >> 16) % n;
  };
  std::vector<Sprite*> added;
  for (int round = 0; round < 300; ++round) {
    // The test for empty comes first, so a removal always has a sprite to pick. Otherwise about
    // two rounds in three add, and the stage grows while sprites leave from anywhere in it.
    if (added.empty() || next(3) != 0) {
      auto sprite = std::make_unique<Sprite>();
      sprite->kind = static_cast<std::int16_t>(next(Stage::kKindLists));
      added.push_back(sprite.get());
      // Ownership passes to the stage, and the vector keeps a bare pointer.
      stage.Add(sprite.release());
    } else {
      const std::size_t victim = next(static_cast<std::uint32_t>(added.size()));
      stage.Remove(added[victim]);
      // The stage has deleted the sprite, so its pointer must go before another round could pick
      // it.
      added.erase(added.begin() + static_cast<std::ptrdiff_t>(victim));
    }
    ASSERT_TRUE(sameAsScan()) << "after round " << round;
  }
  stage.Shutdown();
  for (std::int16_t kind = 0; kind < Stage::kKindLists; ++kind)
    EXPECT_TRUE(stage.SpritesOfKind(kind).empty());
}

TEST_F(StageTest, FlushAndPaintPutBackThePaletteTheContextHeld) {
  auto makePalette = [](BYTE red) {
    LOGPALETTE lp{};
    lp.palVersion = 0x300;
    lp.palNumEntries = 1;
    lp.palPalEntry[0] = PALETTEENTRY{red, 0, 0, 0};
    return CreatePalette(&lp);
  };
  HPALETTE scene = makePalette(10);
  HPALETTE held = makePalette(20);
  HPALETTE probe = makePalette(30);
  // Attaches again to the same window, this time with a palette for the stage to select.
  stage.Attach(window, scene);

  SelectPalette(stage.WindowDC(), held, FALSE);
  stage.AddDirty({0, 0, 10, 10});
  stage.Flush();
  // SelectPalette returns the palette it replaces, so selecting the probe tells which one the
  // flush left in the context.
  EXPECT_EQ(SelectPalette(stage.WindowDC(), probe, FALSE), held);

  HDC dc = GetDC(window);
  SelectPalette(dc, held, FALSE);
  stage.Paint(dc, RECT{0, 0, 50, 50}, true);
  EXPECT_EQ(SelectPalette(dc, probe, FALSE), held);
  ReleaseDC(window, dc);

  // The stage's context still has the probe selected and the stage was given the scene's palette,
  // so it is shut down before the palettes are deleted.
  stage.Shutdown();
  DeleteObject(scene);
  DeleteObject(held);
  DeleteObject(probe);
}

TEST_F(StageTest, PaintCopiesTheCompositionAndNothingBeforeAttach) {
  HDC dc = GetDC(window);
  Fill(dc, {0, 0, 200, 150}, kMarker);
  stage.Paint(dc, RECT{0, 0, 20, 20}, false);
  ReleaseDC(window, dc);
  EXPECT_EQ(OnWindow(5, 5), kSea);
  // Paint keeps to the 20x20 rectangle it was given.
  EXPECT_EQ(OnWindow(25, 5), kMarker);

  Stage unattached;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP target = stage_test::ColourBitmap(8, 8, kMarker);
  HGDIOBJ previous = SelectObject(memory, target);
  // Without a window there is no scene to show, so the target keeps its marker.
  unattached.Paint(memory, RECT{0, 0, 8, 8}, true);
  EXPECT_EQ(GetPixel(memory, 3, 3), kMarker);
  SelectObject(memory, previous);
  DeleteObject(target);
  DeleteDC(memory);
}

TEST(StageLife, ShutdownFreesEverythingAndLeavesAStageThatDoesNothing) {
  // Counted before the window, stage and picture exist, so all they create must be gone again by
  // the end.
  const int objects = platform::GdiObjectCount();
  const int windows = platform::WindowCount();
  {
    HWND window = stage_test::CreateTestWindow(64, 48);
    Stage stage;
    stage.Attach(window, nullptr);
    Picture p;
    stage_test::Solid(p, 8, 8, kFish);
    for (int i = 0; i < 5; ++i) {
      auto* sprite = new Sprite;
      stage.Add(sprite);
      // Sprites 0, 2 and 4 own copies that Shutdown has to free; 1 and 3 share the bitmaps of p,
      // which it must leave alone.
      sprite->SetImages(p.image, p.mask, 1, i % 2 == 0 ? kPrivateCopy : kBorrowed);
      sprite->MoveTo(static_cast<std::int16_t>(i * 9), 3);
      sprite->Show();
      if (i == 3) sprite->Show();
    }
    stage.StartTicking();
    EXPECT_NE(Stage::TickTimer(), 0);
    Stage::OnTick(nullptr, 0, 0, 0);
    stage.Shutdown();
    EXPECT_EQ(Stage::TickTimer(), 0);
    EXPECT_FALSE(stage.Running());
    EXPECT_EQ(stage.Dirty(), nullptr);
    EXPECT_EQ(stage.NextSprite(nullptr), nullptr);

    // After Shutdown these calls, and a second Shutdown, must pass without effect, as the dirty
    // list no longer exists.
    stage.AddDirty({0, 0, 10, 10});
    stage.Invalidate(nullptr);
    EXPECT_EQ(stage.MergeDirty(), 0);
    stage.Flush();
    stage.Shutdown();
    DestroyWindow(window);
  }
  EXPECT_EQ(platform::GdiObjectCount(), objects);
  EXPECT_EQ(platform::WindowCount(), windows);
}

TEST(StageLife, StagesShareOneTimerAndTickInChainOrder) {
  std::vector<std::string> log;
  HWND window = stage_test::CreateTestWindow(32, 32);
  {
    Stage first;
    Stage second;  // constructed later, so first in the chain
    first.Attach(window, nullptr);
    second.Attach(window, nullptr);
    first.Add(new Recorder("first", &log));
    second.Add(new Recorder("second", &log));
    first.StartTicking();
    const std::uint16_t timer = Stage::TickTimer();
    second.StartTicking();
    // The second stage joins the timer already running and does not start another.
    EXPECT_EQ(Stage::TickTimer(), timer);
    // One tick serves both stages, the head of the chain first.
    Stage::OnTick(nullptr, 0, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"second step", "first step"}));

    log.clear();
    second.Shutdown();  // another stage still needs the timer
    EXPECT_EQ(Stage::TickTimer(), timer);
    Stage::OnTick(nullptr, 0, 0, 0);
    // The stage that was shut down gets no more steps, while the other goes on.
    EXPECT_EQ(log, (std::vector<std::string>{"second destroyed", "first step"}));
  }
  // The first stage was never shut down by hand: its destructor took the last user from the timer
  // and so ended it.
  EXPECT_EQ(Stage::TickTimer(), 0);
  DestroyWindow(window);
}

// A sprite that draws from the random generator at every step.
class Drawer : public Sprite {
 public:
  explicit Drawer(std::vector<int>* draws) : draws_(draws) {}
  void Step() override { draws_->push_back(crt::rand()); }

 private:
  std::vector<int>* draws_;
};

// Scenes side by side (one per monitor) each draw from a sequence of their own, as each would
// alone; a scene without one draws from the module's sequence, as every scene did before.
TEST(StageLife, ScenesWithGeneratorsOfTheirOwnDrawTheirOwnSequences) {
  // Reseeds the module's own generator, so it may be called only after the ticks; earlier it would
  // disturb the sequence that the shared scene draws from.
  const auto alone = [](std::uint32_t seed) {
    crt::SetRandomState(seed);
    std::vector<int> draws;
    for (int i = 0; i < 3; ++i) draws.push_back(crt::rand());
    return draws;
  };
  HWND window = stage_test::CreateTestWindow(32, 32);
  {
    std::vector<int> firstDraws, secondDraws, sharedDraws;
    Stage first, second, shared;
    for (Stage* stage : {&first, &second, &shared}) stage->Attach(window, nullptr);
    first.Add(new Drawer(&firstDraws));
    second.Add(new Drawer(&secondDraws));
    shared.Add(new Drawer(&sharedDraws));
    // Two stages get a state of their own, and the third is left without one.
    first.Scene().randomState = 5;
    second.Scene().randomState = 9;
    for (Stage* stage : {&first, &second, &shared}) stage->StartTicking();
    crt::SetRandomState(77);
    // Each sprite draws once per tick, so three ticks give the three numbers that alone()
    // produces.
    for (int i = 0; i < 3; ++i) Stage::OnTick(nullptr, 0, 0, 0);
    EXPECT_EQ(firstDraws, alone(5));
    EXPECT_EQ(secondDraws, alone(9));
    // The other two stages draw between these numbers, so the module's state has to come through
    // their steps unchanged.
    EXPECT_EQ(sharedDraws, alone(77));
  }
  DestroyWindow(window);
}

TEST(OffscreenBuffer, CreateThatCannotMakeTheBitmapKeepsOnlyTheContext) {
  const int objects = platform::GdiObjectCount();
  {
    OffscreenBuffer buffer;
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(buffer.Create(screen, 16, 8, nullptr), 1);
    EXPECT_TRUE(buffer.HasPicture());
    EXPECT_EQ(buffer.width, 16);
    // A negative width makes the bitmap fail. The earlier picture is gone and the width is 0, but
    // the context stays for another try.
    EXPECT_EQ(buffer.Create(screen, -4, 8, nullptr), 0);
    EXPECT_NE(buffer.dc, nullptr);
    EXPECT_FALSE(buffer.HasPicture());
    EXPECT_EQ(buffer.width, 0);
    ReleaseDC(nullptr, screen);
  }
  // The destructor frees the context that outlived the failed call.
  EXPECT_EQ(platform::GdiObjectCount(), objects);
}

}  // namespace
