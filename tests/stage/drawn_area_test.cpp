// A sprite of a strip the stage knows cannot change marks only where its frames draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi_access.h"
#include "stage/frame_boxes.h"
#include "stage/sprite.h"
#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/stage_pictures.h"

namespace {

using stage_test::Picture;

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Three frames of 6 x 4: a margin all round, nothing at all, and a pixel that the mask leaves
// clear but the image does not (drawing it still changes the scenery).
const std::vector<std::string> kFrames = {
    "......", "..ab..", "..a...", "......",  // frame 0
    "......", "......", "......", "......",  // frame 1
    "......", "......", ".....a", "b.....",  // frame 2, the "a" patched below
};
const stage_test::Palette kColours = {{'a', RGB(200, 40, 40)}, {'b', RGB(20, 200, 90)}};

void Patch(HBITMAP bitmap, int x, int y, COLORREF colour) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetPixel(dc, x, y, colour);
  SelectObject(dc, previous);
  DeleteDC(dc);
}

TEST(FrameBoxes, EachFrameGetsTheBoxOfThePixelsItChanges) {
  Picture picture;
  stage_test::Draw(picture, kFrames, kColours);
  Patch(picture.mask, 5, 10, RGB(255, 255, 255));  // clear in the mask, coloured in the image
  const FrameBoxes boxes = ComputeFrameBoxes(picture.image, picture.mask, 3);
  ASSERT_NE(boxes, nullptr);
  ASSERT_EQ(boxes->size(), 3u);
  EXPECT_TRUE(Same((*boxes)[0], RECT{2, 1, 4, 3}));
  EXPECT_TRUE(Same((*boxes)[1], RECT{}));
  EXPECT_TRUE(Same((*boxes)[2], RECT{0, 2, 6, 4}));

  const FrameBoxes unmasked = ComputeFrameBoxes(picture.image, nullptr, 3);
  ASSERT_NE(unmasked, nullptr);
  EXPECT_TRUE(Same((*unmasked)[1], RECT{0, 0, 6, 4}));

  HBITMAP narrowMask = CreateBitmap(5, 12, 1, 1, nullptr);
  EXPECT_EQ(ComputeFrameBoxes(picture.image, narrowMask, 3), nullptr);
  DeleteObject(narrowMask);

  // Only a strip that owns its pair reads the boxes: borrowed pictures may still change.
  ImageStrip owned, borrowed;
  owned.Assign(picture.image, picture.mask, 3, kPrivateCopy);
  borrowed.Assign(picture.image, picture.mask, 3, kBorrowed);
  ASSERT_NE(owned.frameBoxes, nullptr);
  EXPECT_TRUE(Same((*owned.frameBoxes)[0], RECT{2, 1, 4, 3}));
  EXPECT_EQ(borrowed.frameBoxes, nullptr);
}

class DrawnAreaTest : public stage_test::StageFixture {
 protected:
  DrawnAreaTest() : StageFixture(120, 90) {}
  std::vector<RECT> Marked() const { return {stage.Dirty()->begin(), stage.Dirty()->end()}; }
};

TEST_F(DrawnAreaTest, MovesAndFrameChangesMarkTheDrawnBoxesOnly) {
  Picture picture;
  stage_test::Draw(picture, kFrames, kColours);
  ImageStrip strip;
  strip.Assign(picture.image, picture.mask, 3, kPrivateCopy);
  auto* sprite = new Sprite;
  stage.Add(sprite);
  sprite->UseStrip(&strip);
  sprite->MoveTo(10, 20);
  sprite->Show();
  EXPECT_EQ(Marked().size(), 1u);
  EXPECT_TRUE(Same(Marked()[0], RECT{12, 21, 14, 23}));
  stage.ClearDirty();

  sprite->MoveTo(11, 20);  // overlapping boxes: their union
  ASSERT_EQ(Marked().size(), 1u);
  EXPECT_TRUE(Same(Marked()[0], RECT{12, 21, 15, 23}));
  stage.ClearDirty();

  sprite->NextFrame();  // to the empty frame: only what the last one drew
  ASSERT_EQ(Marked().size(), 1u);
  EXPECT_TRUE(Same(Marked()[0], RECT{13, 21, 15, 23}));
  stage.ClearDirty();

  sprite->MoveTo(60, 60);  // draws nothing before or after
  EXPECT_TRUE(Marked().empty());
  sprite->NextFrame();
  sprite->Hide();
  ASSERT_EQ(Marked().size(), 1u);
  EXPECT_TRUE(Same(Marked()[0], RECT{60, 62, 66, 64}));
}

// The same random changes on two stages, one whose sprites use owned strips (and so mark their
// drawn boxes) and one whose sprites use the same pictures borrowed (and so mark their whole
// boxes): after every flush both windows show the same pixels. The changes include taking
// another picture of the same size, which marks nothing, and long and short moves.
TEST_F(DrawnAreaTest, ComposedPixelsEqualThoseOfWholeBoxMarking) {
  const std::vector<std::string> other = {
      "aaaaaa", "......", "......", "......",  // frame 0
      "......", "......", "...b..", "......",  // frame 1
      "b....b", "......", "......", "b....b",  // frame 2
  };
  const std::vector<std::string> larger = {
      "..........", "...aaa....", "...a.a....", "..........", "..........",
      "..........", ".......b..", "........b.", "..........", "..........",
  };
  Picture pictures[3];
  stage_test::Draw(pictures[0], kFrames, kColours);
  stage_test::Draw(pictures[1], other, kColours);
  stage_test::Draw(pictures[2], larger, kColours);
  const std::int16_t frames[3] = {3, 3, 2};
  ImageStrip strips[3];
  for (int i = 0; i < 3; ++i) strips[i].Assign(pictures[i].image, pictures[i].mask, frames[i], kPrivateCopy);

  HWND otherWindow = stage_test::CreateTestWindow(120, 90);
  Stage whole;
  whole.Attach(otherWindow, nullptr);
  for (Stage* s : {&stage, &whole}) {
    // Scenery that differs from pixel to pixel, so that any stale pixel shows.
    for (int y = 0; y < 90; y += 3)
      for (int x = 0; x < 120; x += 5) SetPixel(s->BackgroundDC(), x, y, RGB(x * 2, y * 2, 99));
    s->Invalidate(nullptr);
    s->Flush();
  }
  constexpr int kSprites = 6;
  Sprite* tight[kSprites];
  Sprite* loose[kSprites];
  for (int i = 0; i < kSprites; ++i) {
    tight[i] = new Sprite;
    loose[i] = new Sprite;
    stage.Add(tight[i]);
    whole.Add(loose[i]);
  }
  std::uint32_t seed = 99;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % n);
  };
  auto pixels = [](Stage& s) {
    const platform::gdi::RasterTarget p(s.CompositionDC());
    EXPECT_TRUE(p);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < p.height(); ++y) out.insert(out.end(), p.Row(y).Rgb(), p.Row(y).Rgb() + p.width());
    return out;
  };
  for (int round = 0; round < 400; ++round) {
    const int changes = 1 + next(4);
    for (int c = 0; c < changes; ++c) {
      const int i = next(kSprites);
      const int what = next(7);
      const int a = next(120) - 10, b = next(90) - 10, picture = next(3);
      for (Sprite* s : {tight[i], loose[i]}) {
        const bool isTight = s == tight[i];
        switch (what) {
          case 0: {  // a new picture; the same size marks nothing
            if (isTight) {
              s->UseStrip(&strips[picture]);
            } else {
              s->SetImages(pictures[picture].image, pictures[picture].mask, frames[picture], kBorrowed);
            }
            break;
          }
          case 1:
            s->MoveTo(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
            break;
          case 2:
            s->MoveTo(static_cast<std::int16_t>(s->bounds.left + a % 4),
                      static_cast<std::int16_t>(s->bounds.top));
            break;
          case 3:
            s->NextFrame();
            break;
          case 4:
            s->SetFrame(static_cast<std::int16_t>(b % 3));
            break;
          case 5:
            s->Hide();
            break;
          default:
            s->Show();
            break;
        }
      }
    }
    stage.Flush();
    whole.Flush();
    ASSERT_EQ(pixels(stage), pixels(whole)) << "round " << round;
  }
  whole.Shutdown();
  DestroyWindow(otherWindow);
}

}  // namespace
