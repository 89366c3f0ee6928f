// One tick's flush on a full-HD stage: masked sprites of 100x80 each move 3
// pixels, then the stage merges and recomposes the changed area in the
// window's store. Beside it, a memcpy of the same changed bytes between two full-HD
// buffers, the physical limit, and the rectangle bookkeeping alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "stage/sprite.h"
#include "stage/stage.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSpriteWidth = 100;
constexpr int kSpriteHeight = 80;
constexpr int kStep = 3;

HWND StageWindow() {
  static HWND window = [] {
    platform::BackendOptions options;
    options.driver = "headless";
    options.target.width = kWidth;
    options.target.height = kHeight;
    platform::InitBackend(options, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "StageBench";
    RegisterClass(&wc);
    return CreateWindowEx(0, "StageBench", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                          nullptr, nullptr);
  }();
  return window;
}

// A round sprite picture: colour image black outside the disc, mask white
// outside it.
struct Picture {
  HBITMAP image = CreateBitmap(kSpriteWidth, kSpriteHeight, 1, 32, nullptr);
  HBITMAP mask = CreateBitmap(kSpriteWidth, kSpriteHeight, 1, 1, nullptr);
  Picture() {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, image);
    for (int y = 0; y < kSpriteHeight; ++y) {
      for (int x = 0; x < kSpriteWidth; ++x) {
        const int dx = x - kSpriteWidth / 2, dy = (y - kSpriteHeight / 2) * kSpriteWidth / kSpriteHeight;
        SetPixel(dc, x, y, dx * dx + dy * dy < 2500 ? RGB(255, x * 2, y * 3) : 0);
      }
    }
    SelectObject(dc, mask);
    for (int y = 0; y < kSpriteHeight; ++y) {
      for (int x = 0; x < kSpriteWidth; ++x) {
        const int dx = x - kSpriteWidth / 2, dy = (y - kSpriteHeight / 2) * kSpriteWidth / kSpriteHeight;
        SetPixel(dc, x, y, dx * dx + dy * dy < 2500 ? 0 : RGB(255, 255, 255));
      }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  ~Picture() {
    DeleteObject(image);
    DeleteObject(mask);
  }
};

// Sprites spread over the screen in a fixed pseudo-random pattern, bouncing at
// the edges.
class Scene {
 public:
  explicit Scene(int count) {
    stage.Attach(StageWindow(), nullptr);
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 214013 + 2531011) >> 16 & 0x7FFF; };
    for (int i = 0; i < count; ++i) {
      auto* sprite = new Sprite;
      stage.Add(sprite);
      sprite->SetImages(picture.image, picture.mask, 1, kBorrowed);
      sprite->MoveTo(static_cast<std::int16_t>(next() % (kWidth - kSpriteWidth)),
                     static_cast<std::int16_t>(next() % (kHeight - kSpriteHeight)));
      sprite->Show();
      velocity.push_back({next() % 2 ? kStep : -kStep, next() % 3 == 0 ? kStep : 0});
    }
    stage.Flush();
  }
  ~Scene() { stage.Shutdown(); }

  void Move() {
    int i = 0;
    for (Sprite* s = stage.NextSprite(nullptr); s != nullptr; s = stage.NextSprite(s), ++i) {
      auto& [dx, dy] = velocity[static_cast<std::size_t>(i)];
      if (s->bounds.left + dx < 0 || s->bounds.right + dx > kWidth) dx = -dx;
      if (s->bounds.top + dy < 0 || s->bounds.bottom + dy > kHeight) dy = -dy;
      s->MoveTo(static_cast<std::int16_t>(s->bounds.left + dx),
                static_cast<std::int16_t>(s->bounds.top + dy));
    }
  }

  // Bytes of the merged changed area of the next flush (moves it, leaving the
  // list merged).
  std::vector<RECT> NextChangedArea() {
    Move();
    stage.MergeDirty();
    return {stage.Dirty()->begin(), stage.Dirty()->end()};
  }

  Picture picture;
  Stage stage;
  std::vector<std::pair<int, int>> velocity;
};

std::int64_t Bytes(const std::vector<RECT>& rects) {
  std::int64_t sum = 0;
  for (const RECT& r : rects) sum += std::int64_t{r.right - r.left} * (r.bottom - r.top) * 4;
  return sum;
}

void BM_Flush(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  std::int64_t bytes = 0;
  std::int64_t rects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<RECT> area = scene.NextChangedArea();
    bytes += Bytes(area);
    rects += static_cast<std::int64_t>(area.size());
    state.ResumeTiming();
    scene.stage.Flush();
  }
  state.counters["changed_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["rects"] =
      benchmark::Counter(static_cast<double>(rects), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Flush)->Arg(20)->Arg(700)->Unit(benchmark::kMicrosecond);

// The whole tick as the timer runs it: moves, marking, merging and composing.
void BM_MoveAndFlush(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.Move();
    scene.stage.Flush();
  }
}
BENCHMARK(BM_MoveAndFlush)->Arg(20)->Arg(700)->Unit(benchmark::kMicrosecond);

// Marking and merging alone, from the rectangles the moves produce.
void BM_MarkAndMerge(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.Move();
    benchmark::DoNotOptimize(scene.stage.MergeDirty());
    scene.stage.ClearDirty();
  }
}
BENCHMARK(BM_MarkAndMerge)->Arg(20)->Arg(700)->Unit(benchmark::kMicrosecond);

// The physical limit: copying the changed rectangles' bytes row by row between
// two buffers.
void BM_MemcpyChangedArea(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  std::vector<std::vector<RECT>> ticks;
  for (int i = 0; i < 64; ++i) {
    ticks.push_back(scene.NextChangedArea());
    scene.stage.ClearDirty();
  }
  std::vector<std::uint32_t> from(kWidth * kHeight, 0x123456), to(kWidth * kHeight);
  std::int64_t bytes = 0;
  std::size_t tick = 0;
  for (auto _ : state) {
    const std::vector<RECT>& area = ticks[tick++ % ticks.size()];
    for (const RECT& r : area) {
      for (int y = r.top; y < r.bottom; ++y) {
        std::memcpy(&to[static_cast<std::size_t>(y * kWidth + r.left)],
                    &from[static_cast<std::size_t>(y * kWidth + r.left)],
                    static_cast<std::size_t>(r.right - r.left) * 4);
      }
    }
    benchmark::ClobberMemory();
    bytes += Bytes(area);
  }
  state.counters["changed_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_MemcpyChangedArea)->Arg(20)->Arg(700)->Unit(benchmark::kMicrosecond);

// The floor of the work the stage's rules ask for, in plain loops on raw buffers: for each
// changed rectangle of the same ticks, a copy from the background into the window's store and
// one AND-and-XOR pass over every visible sprite clipped to it (its mask already expanded to
// one word a pixel). No handles, clipping regions or format checks: what is left when the raster
// layer costs nothing.
void BM_ComposeFloor(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  struct Tick {
    std::vector<RECT> area;
    std::vector<RECT> sprites;
  };
  std::vector<Tick> ticks;
  for (int i = 0; i < 64; ++i) {
    Tick tick{scene.NextChangedArea(), {}};
    for (Sprite* s = scene.stage.NextSprite(nullptr); s != nullptr; s = scene.stage.NextSprite(s))
      tick.sprites.push_back(s->bounds);
    ticks.push_back(std::move(tick));
    scene.stage.ClearDirty();
  }
  std::vector<std::uint32_t> background(kWidth * kHeight, 0x123456), window(kWidth * kHeight),
      image(kSpriteWidth * kSpriteHeight), mask(kSpriteWidth * kSpriteHeight);
  for (int y = 0; y < kSpriteHeight; ++y) {
    for (int x = 0; x < kSpriteWidth; ++x) {
      const int dx = x - kSpriteWidth / 2, dy = (y - kSpriteHeight / 2) * kSpriteWidth / kSpriteHeight;
      const bool inside = dx * dx + dy * dy < 2500;
      image[static_cast<std::size_t>(y * kSpriteWidth + x)] = inside ? 0xFF0000u : 0u;
      mask[static_cast<std::size_t>(y * kSpriteWidth + x)] = inside ? 0u : 0xFFFFFFu;
    }
  }
  auto copy = [](std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from, const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      const auto at = static_cast<std::size_t>(y * kWidth + r.left);
      std::memcpy(&to[at], &from[at], static_cast<std::size_t>(r.right - r.left) * 4);
    }
  };
  std::size_t next = 0;
  for (auto _ : state) {
    const Tick& tick = ticks[next++ % ticks.size()];
    for (const RECT& r : tick.area) {
      copy(window, background, r);
      for (const RECT& b : tick.sprites) {
        RECT part;
        if (!rects::Clip(b, r, part)) continue;
        const int n = part.right - part.left;
        for (int y = part.top; y < part.bottom; ++y) {
          std::uint32_t* __restrict d = &window[static_cast<std::size_t>(y * kWidth + part.left)];
          const auto from = static_cast<std::size_t>((y - b.top) * kSpriteWidth + (part.left - b.left));
          const std::uint32_t* __restrict m = &mask[from];
          const std::uint32_t* __restrict p = &image[from];
          for (int i = 0; i < n; ++i) d[i] = (d[i] & m[i]) ^ p[i];
        }
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeFloor)->Arg(20)->Arg(700)->Unit(benchmark::kMicrosecond);

}  // namespace
