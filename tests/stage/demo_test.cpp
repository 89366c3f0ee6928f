// A small scene on the headless screen: fish and bubbles of our own test pictures swim over
// painted scenery for a few hundred ticks. The picture is saved as stage_demo.png in the
// build tree, and every pixel of the window is checked against a plain recomposition: the
// scenery, then each visible sprite in list order wherever its mask is black.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/sprite.h"
#include "stage/stage.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/stage_pictures.h"

namespace {

using stage_test::Palette;
using stage_test::Picture;

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Rows of a fish facing right, w x h, one frame; `wag` bends the tail.
std::vector<std::string> FishRows(int w, int h, bool wag) {
  std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  // The body is an ellipse set right of the middle to leave room for the tail. At w = 70 it spans
  // x from 12.6 to 68.6, while the tail fills columns 0 to 14, so the two overlap and leave no
  // gap.
  const double cx = w * 0.58, cy = h / 2.0, rx = w * 0.40, ry = h * 0.42;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      char& c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d <= 1.0) {
        // The outer ring is outline; inside it, five columns of every fifteen are stripe.
        c = d > 0.75 ? 'o' : ((x / 5) % 3 == 0 ? 's' : 'b');
        const double ex = x - (cx + rx * 0.55), ey = y - (cy - ry * 0.25);
        if (ex * ex + ey * ey <= 4.0) c = 'e';
      }
      const int tailEnd = static_cast<int>(w * 0.22);
      // The tail widens to the left: at w = 70 its half height is 2.9 at column 14 and 15.5 at
      // column 0. The wag shifts its centre by 0.35 and 5.25 there, so the tip swings down while
      // the root stays on the body. Rows past the picture are cut off by the loop.
      const double spread = (tailEnd - x) * 0.9 + 2;
      const double centre = cy + (wag ? (tailEnd - x) * 0.35 : 0);
      if (x < tailEnd && y >= centre - spread && y <= centre + spread) c = x < 2 ? 'o' : 't';
    }
  }
  return rows;
}

std::vector<std::string> BubbleRows(int size) {
  std::vector<std::string> rows(static_cast<std::size_t>(size),
                                std::string(static_cast<std::size_t>(size), '.'));
  const double r = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distances are taken from pixel centres, which keeps the disc symmetric for even sizes.
      // Dividing by r * r puts the rim at 1 for any size, so the same shape serves the small
      // bubbles and the larger rocks.
      const double dx = x + 0.5 - r, dy = y + 0.5 - r, d = (dx * dx + dy * dy) / (r * r);
      if (d <= 1.0)
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
            d > 0.6 ? 'w' : (dx < -1 && dy < -1 ? 'h' : 'l');
    }
  }
  return rows;
}

// Frames stacked top to bottom, as sprites expect them.
std::vector<std::string> Stack(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Serves both fish and bubbles: a dx of 0 selects the rising, wrapping movement, anything else
// turns round at the edges.
class Swimmer : public Sprite {
 public:
  Swimmer(int dx, int dy, int framePeriod) : dx_(dx), dy_(dy), framePeriod_(framePeriod) {}
  void Step() override {
    RECT area;
    GetStageBounds(&area);
    int x = bounds.left + dx_, y = bounds.top + dy_;
    // Turns once half the sprite is past an edge. The overshooting position is still used this
    // tick; the next step goes back by the same amount, so the sprite is inside again and does not
    // flip to and fro.
    if (x < -width / 2 || x > area.right - width / 2) dx_ = -dx_;
    if (dx_ == 0) {
      if (y < -height) y = area.bottom;  // bubbles rise out of sight and come back from below
    } else if (y < 0 || y > area.bottom - height - 30) {
      dy_ = -dy_;
    }
    MoveTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    // A period of 0 means no animation, and testing it first keeps the modulo from dividing by
    // zero.
    if (framePeriod_ > 0 && ++ticks_ % framePeriod_ == 0) NextFrame();
  }

 private:
  int dx_, dy_, framePeriod_, ticks_ = 0;
};

void Fill(HDC dc, RECT area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

void SavePng(HWND window, const char* path) {
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(png));
  // Cairo gives the stride in bytes and may pad rows, so it is turned into 32-bit pixels instead
  // of assuming kWidth.
  const int stride = cairo_image_surface_get_stride(png) / 4;
  HDC dc = GetDC(window);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // COLORREF keeps red in the low byte, cairo's RGB24 keeps blue there: the top sea colour
      // 0xC88C14 becomes 0x148CC8.
      pixels[y * stride + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  ReleaseDC(window, dc);
  // Cairo has to be told that its pixels were written directly, before it reads them for the file.
  cairo_surface_mark_dirty(png);
  EXPECT_EQ(cairo_surface_write_to_png(png, path), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(png);
}

TEST(StageDemo, SwimmingSpritesAreComposedExactlyOverTheScenery) {
  HWND window = stage_test::CreateTestWindow(kWidth, kHeight);
  Stage stage;
  stage.Attach(window, nullptr);

  // Scenery: bands of sea getting darker downward, sand, and rocks drawn through their masks.
  HDC scenery = stage.BackgroundDC();
  for (int y = 0; y < kHeight; y += 8) {
    // Runs from 200 at the top to 64 in the last band, where 312 * 140 / 320 is 136, so the value
    // fits a BYTE.
    const auto shade = static_cast<BYTE>(200 - y * 140 / kHeight);
    Fill(scenery, {0, static_cast<std::int16_t>(y), kWidth, static_cast<std::int16_t>(y + 8)},
         RGB(20, shade / 2 + 40, shade));
  }
  Fill(scenery, {0, kHeight - 24, kWidth, kHeight}, RGB(214, 190, 120));
  Picture rock;
  stage_test::Draw(rock, BubbleRows(40),
                   {{'w', RGB(90, 84, 80)}, {'l', RGB(120, 112, 104)}, {'h', RGB(150, 140, 130)}});
  for (int x = 20; x < kWidth; x += 110) {
    // Rocks reach from row 276 to 316 and so stand across the edge of the sand at 296. The last
    // one, at x = 460, is cut by the window's right edge.
    stage.DrawToDC(scenery, static_cast<std::int16_t>(x), kHeight - 44, rock.image, rock.mask, 1, 0);
  }
  stage.Invalidate(nullptr);
  stage.Flush();

  const Palette fishColours[] = {
      {{'o', RGB(120, 40, 0)},
       {'b', RGB(255, 140, 0)},
       {'s', RGB(255, 250, 240)},
       {'e', RGB(0, 0, 0)},
       {'t', RGB(230, 90, 0)}},
      {{'o', RGB(20, 20, 90)},
       {'b', RGB(90, 200, 250)},
       {'s', RGB(250, 230, 60)},
       {'e', RGB(0, 0, 0)},
       {'t', RGB(40, 120, 220)}},
      {{'o', RGB(60, 0, 40)},
       {'b', RGB(230, 80, 160)},
       {'s', RGB(250, 200, 230)},
       {'e', RGB(0, 0, 0)},
       {'t', RGB(180, 40, 120)}},
  };
  Picture fish[3];
  for (int k = 0; k < 3; ++k) {
    const int w = 70 + 25 * k, h = 40 + 12 * k;
    stage_test::Draw(fish[k], Stack(FishRows(w, h, false), FishRows(w, h, true)), fishColours[k]);
  }
  Picture bubble;
  stage_test::Draw(bubble, BubbleRows(14),
                   {{'w', RGB(230, 250, 255)}, {'l', RGB(120, 190, 230)}, {'h', RGB(255, 255, 255)}});

  struct Placement {
    int picture, x, y, dx, dy;
  };
  const Placement cast[] = {{0, 30, 40, 3, 1},
                            {1, 200, 110, -2, 1},
                            {2, 120, 170, 2, -1},
                            {0, 330, 60, -3, 0},
                            {1, 60, 200, 4, -1}};
  for (const Placement& p : cast) {
    auto* swimmer = new Swimmer(p.dx, p.dy, 6);
    stage.Add(swimmer);
    // The pictures are lent, not copied, so fish and bubble must outlive their use by the stage,
    // up to Shutdown at the end.
    swimmer->SetImages(fish[p.picture].image, fish[p.picture].mask, 2, kBorrowed);
    swimmer->MoveTo(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
    swimmer->Show();
  }
  for (int k = 0; k < 8; ++k) {
    auto* rising = new Swimmer(0, -2 - k % 3, 0);
    stage.Add(rising);
    rising->SetImages(bubble.image, bubble.mask, 1, kBorrowed);
    rising->MoveTo(static_cast<std::int16_t>(40 + k * 55), static_cast<std::int16_t>(260 - k * 29));
    rising->Show();
  }

  stage.StartTicking();
  // Calling the tick callback directly runs 300 steps without waiting for a timer, which keeps the
  // final picture repeatable.
  for (int tick = 0; tick < 300; ++tick) Stage::OnTick(nullptr, 0, 0, 0);
  SavePng(window, "stage_demo.png");

  // The same picture composed the plain way, pixel by pixel.
  std::vector<COLORREF> expected(kWidth * kHeight);
  // Starts from the background, which must hold scenery alone: sprites drawn into it would end up
  // in the expected picture too.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      expected[static_cast<std::size_t>(y * kWidth + x)] = GetPixel(scenery, x, y);
  }
  for (Sprite* s = stage.NextSprite(nullptr); s != nullptr; s = stage.NextSprite(s)) {
    // Each sprite was shown once and nothing hides it, so the loop needs no case for hidden ones.
    ASSERT_GT(s->showCount, 0);
    // Frames are stacked downward: frame 1 of the 40-row fish starts at row 40 of both image and
    // mask.
    const int band = s->currentFrame * s->height;
    for (int y = 0; y < s->height; ++y) {
      for (int x = 0; x < s->width; ++x) {
        const int sx = s->bounds.left + x, sy = s->bounds.top + y;
        // Swimmers hang over the edges, and bubbles wait below the window. Without this test their
        // pixels would land in other rows or outside the vector.
        if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) continue;
        if (stage_test::PixelOf(s->mask, x, band + y) != 0) continue;
        expected[static_cast<std::size_t>(sy * kWidth + sx)] = stage_test::PixelOf(s->image, x, band + y);
      }
    }
  }
  HDC dc = GetDC(window);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The count rises on a mismatch alone; the first five are reported by position, the rest
      // just add to the total checked below.
      if (GetPixel(dc, x, y) != expected[static_cast<std::size_t>(y * kWidth + x)] && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  ReleaseDC(window, dc);
  EXPECT_EQ(wrong, 0);

  stage.Shutdown();
  DestroyWindow(window);
}

}  // namespace
