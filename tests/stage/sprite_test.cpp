/*
 * Takes sprites through picture changes, frame steps, moves, showing, hiding and hit tests, and
 * reads the outcome from their fields and from the stage's dirty rectangles, without composing a
 * scene. Where marks are measured, the sprite joins the stage first and earlier marks are cleared,
 * so the list holds just what the step under test added. Ownership of bitmaps is checked by
 * comparing the count of GDI objects before and after. The closing tests work without a stage, on
 * a lone sprite and a lone image strip.
 */
#include "stage/sprite.h"

#include <gtest/gtest.h>

#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/stage_pictures.h"

namespace {

using stage_test::Picture;
using stage_test::StageFixture;

// RECT is a plain Win32 struct without operator==, so the four edges are compared by hand.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class SpriteTest : public StageFixture {
 protected:
  SpriteTest() : StageFixture(320, 200) {}

  // A visible sprite on the stage with a 10x8 picture of three frames, at (x, y), nothing marked.
  Sprite* Placed(std::int16_t x, std::int16_t y) {
    // The sprite has to join the stage first, because MoveTo and Show have no effect on a sprite
    // without one. The stage then owns it and deletes it.
    auto* sprite = new Sprite;
    stage.Add(sprite);
    sprite->SetImages(strip.image, strip.mask, 3, kBorrowed);
    sprite->MoveTo(x, y);
    sprite->Show();
    stage.ClearDirty();
    return sprite;
  }

  // Returns a copy, so a later ClearDirty does not change it. Dirty() is null after Shutdown, so
  // this must be called before that.
  std::vector<RECT> Marked() const { return {stage.Dirty()->begin(), stage.Dirty()->end()}; }

  Picture strip;  // 10 wide, 3 frames of 8 rows
  void SetUp() override { stage_test::Solid(strip, 10, 24, RGB(200, 40, 40)); }
};

TEST_F(SpriteTest, FirstImagesLeaveTheSpriteHiddenAtTheOriginLaterOnesKeepPlaceVisibilityAndClampedFrame) {
  auto* sprite = new Sprite;
  stage.Add(sprite);
  // The 24 rows divided by 3 frames give a height of 8, which is where the bounds {0, 0, 10, 8}
  // come from.
  ASSERT_EQ(sprite->SetImages(strip.image, strip.mask, 3, kBorrowed), 1);
  EXPECT_EQ(sprite->width, 10);
  EXPECT_EQ(sprite->height, 8);
  EXPECT_TRUE(Same(sprite->bounds, RECT{0, 0, 10, 8}));
  EXPECT_EQ(sprite->showCount, 0);
  EXPECT_EQ(sprite->drawKind, kDrawMasked);

  sprite->MoveTo(50, 60);
  sprite->Show();
  sprite->SetFrame(2);
  stage.ClearDirty();

  Picture bigger;  // 16 wide, 2 frames of 12 rows
  stage_test::Solid(bigger, 16, 24, RGB(0, 90, 200));
  // Two frames in 24 rows make each 12 high. Frame 2 does not exist in this strip, so the current
  // frame drops to 1, the last one, while the corner stays at (50, 60).
  ASSERT_EQ(sprite->SetImages(bigger.image, bigger.mask, 2, kBorrowed), 1);
  EXPECT_EQ(sprite->showCount, 1);
  EXPECT_EQ(sprite->currentFrame, 1);
  EXPECT_TRUE(Same(sprite->bounds, RECT{50, 60, 66, 72}));
  // The frame size changed while visible: old and new area together are marked.
  ASSERT_EQ(Marked().size(), 1u);
  // The old area {50, 60, 60, 68} lies wholly inside the new one, so their union equals the new
  // bounds.
  EXPECT_TRUE(Same(Marked()[0], RECT{50, 60, 66, 72}));

  // The same frame size marks nothing, even though the sprite is visible.
  stage.ClearDirty();
  Picture sameSize;
  stage_test::Solid(sameSize, 16, 24, RGB(0, 200, 0));
  ASSERT_EQ(sprite->SetImages(sameSize.image, sameSize.mask, 2, kBorrowed), 1);
  // The colour did change here, so a caller that swaps pictures of equal size must mark the area
  // itself to have it redrawn.
  EXPECT_TRUE(Marked().empty());

  // A null image releases the pair but keeps size, place and draw kind.
  EXPECT_EQ(sprite->SetImages(nullptr, nullptr, 1, kBorrowed), 0);
  EXPECT_EQ(sprite->image, nullptr);
  EXPECT_EQ(sprite->width, 16);
  EXPECT_EQ(sprite->drawKind, kDrawMasked);
}

TEST_F(SpriteTest, OwnershipDecidesWhoDeletesThePair) {
  const int before = platform::GdiObjectCount();
  {
    Sprite borrowed;
    borrowed.SetImages(strip.image, strip.mask, 3, kBorrowed);
    Sprite copied;
    copied.SetImages(strip.image, strip.mask, 3, kPrivateCopy);
    EXPECT_NE(copied.image, strip.image);
    EXPECT_EQ(stage_test::PixelOf(copied.image, 5, 5), RGB(200, 40, 40));
    // The borrowed pair adds no objects; the private copy adds two, an image and a mask.
    EXPECT_EQ(platform::GdiObjectCount(), before + 2);
    Sprite handed;
    handed.SetImages(stage_test::ColourBitmap(4, 4, 0), CreateBitmap(4, 4, 1, 1, nullptr), 1, kHandedOver);
    EXPECT_EQ(platform::GdiObjectCount(), before + 4);
    // Replacing an owned pair deletes it; a handed-over mask without an image is deleted too.
    handed.SetImages(nullptr, CreateBitmap(4, 4, 1, 1, nullptr), 1, kHandedOver);
    // From four extra objects the handed-over pair goes, and the new mask goes at once with it,
    // which leaves the two of the private copy.
    EXPECT_EQ(platform::GdiObjectCount(), before + 2);
    copied.ClearImages();
    EXPECT_EQ(copied.drawKind, kDrawNone);
    EXPECT_EQ(platform::GdiObjectCount(), before);
    // Loaded again so that the destructor has a pair to free when the block ends.
    copied.SetImages(strip.image, strip.mask, 3, kPrivateCopy);
  }
  EXPECT_EQ(platform::GdiObjectCount(), before);
  EXPECT_EQ(stage_test::PixelOf(strip.image, 5, 5), RGB(200, 40, 40));
}

TEST_F(SpriteTest, FrameChangesMarkOnlyWhenTheyChangeSomething) {
  struct Case {
    const char* name;
    std::int16_t from;
    int op;  // -1 NextFrame, otherwise SetFrame(op)
    std::int16_t expectFrame;
    bool marks;
  };
  // A frame out of range is ignored, not clamped as it is when new images arrive: SetFrame(3) on
  // frame 1 stays at 1.
  const Case cases[] = {
      {"set to another frame", 0, 2, 2, true},  {"set to the current frame", 1, 1, 1, false},
      {"negative frame", 1, -5, 1, false},      {"frame past the last", 1, 3, 1, false},
      {"next from the middle", 1, -1, 2, true}, {"next wraps to the first", 2, -1, 0, true},
  };
  Sprite* sprite = Placed(20, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sprite->SetFrame(c.from);
    stage.ClearDirty();
    if (c.op == -1) {
      sprite->NextFrame();
    } else {
      sprite->SetFrame(static_cast<std::int16_t>(c.op));
    }
    EXPECT_EQ(sprite->currentFrame, c.expectFrame);
    EXPECT_EQ(Marked().size(), c.marks ? 1u : 0u);
  }
  Picture single;
  stage_test::Solid(single, 10, 8, RGB(1, 2, 3));
  sprite->SetImages(single.image, single.mask, 1, kBorrowed);
  stage.ClearDirty();
  // With a single frame, the step after frame 0 wraps to frame 0 again, so nothing changed and
  // nothing is marked.
  sprite->NextFrame();
  EXPECT_EQ(sprite->currentFrame, 0);
  EXPECT_TRUE(Marked().empty());
}

TEST_F(SpriteTest, MoveMarksTheUnionForAShortMoveAndBothRectanglesForALongOne) {
  Sprite* sprite = Placed(100, 100);
  EXPECT_EQ(sprite->MoveTo(100, 100), 0);
  EXPECT_TRUE(Marked().empty());

  EXPECT_EQ(sprite->MoveTo(103, 98), 1);
  ASSERT_EQ(Marked().size(), 1u);
  // The old {100, 100, 110, 108} and the new {103, 98, 113, 106} overlap, so one rectangle around
  // both is marked.
  EXPECT_TRUE(Same(Marked()[0], RECT{100, 98, 113, 108}));

  stage.ClearDirty();
  EXPECT_EQ(sprite->MoveTo(200, 10), 1);
  ASSERT_EQ(Marked().size(), 2u);
  // The rectangles are now far apart and stay separate, the place left behind first and the new
  // place second.
  EXPECT_TRUE(Same(Marked()[0], RECT{103, 98, 113, 106}));
  EXPECT_TRUE(Same(Marked()[1], RECT{200, 10, 210, 18}));

  // Moving by exactly the width leaves the rectangles sharing an edge: still two.
  stage.ClearDirty();
  sprite->MoveTo(210, 10);
  EXPECT_EQ(Marked().size(), 2u);

  stage.ClearDirty();
  sprite->Hide();
  stage.ClearDirty();
  // A hidden sprite does move, so a result of 0 does not mean that the bounds stayed as they were.
  EXPECT_EQ(sprite->MoveTo(5, 6), 0);
  EXPECT_TRUE(Same(sprite->bounds, RECT{5, 6, 15, 14}));
  EXPECT_TRUE(Marked().empty());
}

TEST_F(SpriteTest, ShowAndHideMarkOnlyOnAChangeOfVisibility) {
  Sprite* sprite = Placed(30, 40);
  sprite->Show();
  EXPECT_TRUE(Marked().empty());
  sprite->Hide();
  // Show was called twice and a single Hide brings the value back to 0, so despite its name it
  // does not count nested calls.
  EXPECT_EQ(sprite->showCount, 0);
  EXPECT_EQ(Marked().size(), 1u);
  stage.ClearDirty();
  sprite->Hide();
  EXPECT_TRUE(Marked().empty());
  sprite->Show();
  EXPECT_EQ(sprite->showCount, 1);
  EXPECT_EQ(Marked().size(), 1u);
}

TEST_F(SpriteTest, HitTestReadsTheMaskAndExcludesTheFarEdges) {
  Picture shape;
  stage_test::Draw(shape, {"..##", ".###", "####"}, {{'#', RGB(9, 9, 9)}});
  auto* sprite = new Sprite;
  stage.Add(sprite);
  sprite->SetImages(shape.image, shape.mask, 1, kBorrowed);
  sprite->MoveTo(10, 20);
  struct Case {
    std::int16_t x, y, hit;
  };
  // The mask cell is the point less (10, 20): (12, 20) reads column 2 of row 0, a '#', while x =
  // 14 and y = 23 are already past the 4x3 picture. The sprite is never shown, so hidden ones are
  // tested too.
  const Case cases[] = {{10, 20, 0}, {12, 20, 1}, {11, 21, 1}, {10, 22, 1}, {13, 22, 1},
                        {14, 22, 0}, {13, 23, 0}, {9, 22, 0},  {12, 19, 0}};
  for (const Case& c : cases) EXPECT_EQ(sprite->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

  // Without a mask the whole rectangle counts, so (10, 20), transparent before, is now a hit.
  sprite->SetImages(shape.image, nullptr, 1, kBorrowed);
  EXPECT_EQ(sprite->HitTest(10, 20), 1);
  EXPECT_EQ(sprite->HitTest(14, 20), 0);
  EXPECT_EQ(sprite->HitTest(10, 23), 0);
}

TEST(SpriteWithoutStage, ForwardingOperationsDoNothing) {
  Sprite sprite;
  Picture p;
  stage_test::Solid(p, 4, 4, RGB(1, 1, 1));
  sprite.SetImages(p.image, p.mask, 1, kBorrowed);
  EXPECT_EQ(sprite.MoveTo(5, 5), 0);
  EXPECT_EQ(sprite.bounds.left, 0);
  sprite.Show();
  EXPECT_EQ(sprite.showCount, 0);
  EXPECT_EQ(sprite.HitTest(1, 1), 0);
  EXPECT_EQ(sprite.NextOnStage(nullptr), nullptr);
  EXPECT_EQ(sprite.GetBackgroundDC(), nullptr);
  RECT r{1, 2, 3, 4};
  sprite.GetStageBounds(&r);
  // The caller's rectangle is left as it was.
  EXPECT_EQ(r.right, 3);
}

TEST(ImageStrip, AssignAndReleaseFollowTheOwnershipMode) {
  const int before = platform::GdiObjectCount();
  Picture p;
  stage_test::Solid(p, 6, 12, RGB(5, 6, 7));
  {
    ImageStrip strip;
    EXPECT_FALSE(strip.Loaded());
    EXPECT_EQ(strip.Assign(p.image, p.mask, 2, kPrivateCopy), 1);
    EXPECT_TRUE(strip.Loaded());
    EXPECT_EQ(strip.bitmapInfo.bmHeight, 12);
    EXPECT_NE(strip.image, p.image);
    // Two objects belong to p and two to the copy.
    EXPECT_EQ(platform::GdiObjectCount(), before + 4);
    EXPECT_EQ(strip.Assign(nullptr, nullptr, 2, kBorrowed), 0);
    EXPECT_FALSE(strip.Loaded());
    EXPECT_EQ(platform::GdiObjectCount(), before + 2);

    strip.Assign(p.image, p.mask, 2, kHandedOver);
    // The strip now owns the pair, so p has to let go of it before Release deletes it.
    p.Forget();
    strip.Release();
    EXPECT_EQ(strip.image, nullptr);
    // Release drops the bitmaps but leaves the frame count of the last Assign.
    EXPECT_EQ(strip.frameCount, 2);
    EXPECT_EQ(platform::GdiObjectCount(), before);
  }
  EXPECT_EQ(platform::GdiObjectCount(), before);
}

}  // namespace
