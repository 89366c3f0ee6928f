// A stage composing only the pieces of its merged rectangles that changes touched shows what
// one composing every merged rectangle whole shows, whatever changed: also pictures taken
// without marking and lent pictures drawn into, which only a recomposition brings out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi_access.h"
#include "stage/sprite.h"
#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/stage_pictures.h"

namespace {

using stage_test::Picture;

std::vector<std::uint32_t> Shown(Stage& s) {
  const platform::gdi::RasterTarget p(s.CompositionDC());
  std::vector<std::uint32_t> out;
  for (int y = 0; y < p.height(); ++y) out.insert(out.end(), p.Row(y).Rgb(), p.Row(y).Rgb() + p.width());
  return out;
}

TEST(ComposedPieces, ShowWhatWholeMergedRectanglesShowWhateverChanged) {
  constexpr int kW = 400, kH = 300, kSprites = 30;
  const stage_test::Palette colours = {{'a', RGB(200, 40, 40)}, {'b', RGB(20, 200, 90)}};
  // Two frames each, of three sizes (the first two alike): patterns of two colours with
  // transparent holes, large enough for merged rectangles to reach over several bands.
  const int sizes[3][2] = {{40, 30}, {40, 30}, {64, 20}};
  std::vector<std::string> rows[3];
  for (int i = 0; i < 3; ++i) {
    for (int y = 0; y < 2 * sizes[i][1]; ++y) {
      std::string row;
      for (int x = 0; x < sizes[i][0]; ++x) row += "..ab.a"[(x * (i + 2) + y * 3 + x * y) % 6];
      rows[i].push_back(row);
    }
  }
  Picture pictures[3];
  ImageStrip strips[3];
  for (int i = 0; i < 3; ++i) {
    stage_test::Draw(pictures[i], rows[i], colours);
    strips[i].Assign(pictures[i].image, pictures[i].mask, 2, kPrivateCopy);
  }

  Stage whole, pieces;
  whole.SetComposing(Stage::Composing::kWhole);
  pieces.SetComposing(Stage::Composing::kPieces);
  HWND windows[2] = {stage_test::CreateTestWindow(kW, kH), stage_test::CreateTestWindow(kW, kH)};
  Stage* both[2] = {&whole, &pieces};
  Sprite* sprites[2][kSprites];
  for (int k = 0; k < 2; ++k) {
    Stage& s = *both[k];
    s.Attach(windows[k], nullptr);
    // Scenery that differs from pixel to pixel, so that any stale pixel shows.
    for (int y = 0; y < kH; y += 2)
      for (int x = 0; x < kW; x += 3) SetPixel(s.BackgroundDC(), x, y, RGB(x, y, 99));
    s.Invalidate(nullptr);
    s.Flush();
    for (Sprite*& sprite : sprites[k]) s.Add(sprite = new Sprite);
  }

  std::uint32_t seed = 7;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % n);
  };
  for (int round = 0; round < 400; ++round) {
    for (int c = 1 + next(8); c > 0; --c) {
      const int i = next(kSprites), what = next(8), picture = next(3);
      const int x = next(kW + 20) - 10, y = next(kH + 20) - 10, step = next(7) - 3;
      if (what == 7) {
        // Drawn into a lent picture: nothing is marked, so it shows where a rectangle is recomposed.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, pictures[picture].image);
        SetPixel(dc, next(40), next(40), RGB(next(256), 0, 255));
        SelectObject(dc, previous);
        DeleteDC(dc);
        continue;
      }
      for (Sprite* s : {sprites[0][i], sprites[1][i]}) {
        switch (what) {
          case 0:  // an owned strip; one of the same size marks nothing
            s->UseStrip(&strips[picture]);
            break;
          case 1:  // a lent picture, which marks its whole box
            s->SetImages(pictures[picture].image, pictures[picture].mask, 2, kBorrowed);
            break;
          case 2:
            s->MoveTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
            break;
          case 3:
            s->MoveTo(static_cast<std::int16_t>(s->bounds.left + step),
                      static_cast<std::int16_t>(s->bounds.top + step));
            break;
          case 4:
            s->NextFrame();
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
    whole.Flush();
    pieces.Flush();
    ASSERT_EQ(Shown(pieces), Shown(whole)) << "round " << round;
  }
  for (int k = 0; k < 2; ++k) {
    both[k]->Shutdown();
    DestroyWindow(windows[k]);
  }
}

// Three marked rectangles that merge into one, around a part of it that none of them marks
// (wider than the gap that pieces close); a sprite there took another picture without marking.
// Composing the merged rectangle whole shows the new picture: so must the pieces.
TEST(ComposedPieces, RecomposeASpriteChangedWithoutMarkingWhereWholeRectanglesWould) {
  Picture red, green;
  stage_test::Solid(red, 40, 30, RGB(200, 40, 40));
  stage_test::Solid(green, 40, 30, RGB(20, 200, 90));
  ImageStrip redStrip, greenStrip;
  redStrip.Assign(red.image, red.mask, 1, kPrivateCopy);
  greenStrip.Assign(green.image, green.mask, 1, kPrivateCopy);
  const RECT marks[] = {{0, 0, 40, 70}, {30, 64, 190, 70}, {150, 0, 190, 70}};
  for (const bool lent : {false, true}) {
    SCOPED_TRACE(lent ? "a lent picture drawn into" : "a strip of the same size");
    Stage whole, pieces;
    whole.SetComposing(Stage::Composing::kWhole);
    pieces.SetComposing(Stage::Composing::kPieces);
    HWND windows[2] = {stage_test::CreateTestWindow(200, 100), stage_test::CreateTestWindow(200, 100)};
    Stage* both[2] = {&whole, &pieces};
    Sprite* sprites[2];
    for (int k = 0; k < 2; ++k) {
      Stage& s = *both[k];
      s.Attach(windows[k], nullptr);
      s.Add(sprites[k] = new Sprite);
      if (lent) {
        sprites[k]->SetImages(red.image, red.mask, 1, kBorrowed);
      } else {
        sprites[k]->UseStrip(&redStrip);
      }
      sprites[k]->MoveTo(50, 10);
      sprites[k]->Show();
      s.Flush();
    }
    if (lent) {
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ previous = SelectObject(dc, red.image);
      RECT all{0, 0, 40, 30};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      SelectObject(dc, previous);
      DeleteDC(dc);
    } else {
      for (Sprite* s : sprites) s->UseStrip(&greenStrip);
    }
    for (Stage* s : both) {
      for (const RECT& m : marks) s->Invalidate(&m);
      s->Flush();
    }
    EXPECT_EQ(Shown(whole)[25 * 200 + 70], lent ? 0xFFFFFFu : 0x14C85Au) << "the change is shown";
    EXPECT_EQ(Shown(pieces), Shown(whole));
    for (int k = 0; k < 2; ++k) {
      both[k]->Shutdown();
      DestroyWindow(windows[k]);
    }
  }
}

}  // namespace
