#include "scene/cast_assembly.h"

#include <algorithm>
#include <cstdio>
#include <new>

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
#include "media/gif_work_area.h"
#include "media/pictures.h"
#include "media/sea_floor.h"
#include "settings/saver_settings.h"
#include "stage/stage.h"

namespace {

constexpr WORD kMaxScale = 800;
constexpr int kSmallScreenWidth = 600;

// Brings a scale into 1 to 800: 0 becomes 1, 900 becomes 800 and 100 stays.
WORD BoundScale(WORD percent) {
  if (percent == 0) return 1;
  return percent > kMaxScale ? kMaxScale : percent;
}

// A profile may hold counts up to 65,535, where one tick would run for minutes and no key
// could end the saver. The dialog and the options stop at 99; a thousand of a kind still keep
// every tick far below a second.
constexpr WORD kMostOfAKind = 999;

// Bounds every count of the cast, saying so in one line when the profile asked for more.
void BoundCounts(SaverSettings& settings) {
  WORD asked = 0;
  for (WORD SaverSettings::*count :
       {&SaverSettings::bubbles, &SaverSettings::grondel, &SaverSettings::drubble, &SaverSettings::pimsy,
        &SaverSettings::wobbin, &SaverSettings::blowfish, &SaverSettings::swordfish, &SaverSettings::fish,
        &SaverSettings::squid, &SaverSettings::prey, &SaverSettings::hunters}) {
    asked = std::max(asked, settings.*count);
    settings.*count = std::min(settings.*count, kMostOfAKind);
  }
  if (asked > kMostOfAKind) {
    std::fprintf(stderr,
                 "marbeck: the profile asks for %u sprites of one kind; at most %u of each are shown\n",
                 unsigned{asked}, unsigned{kMostOfAKind});
  }
}

template <typename Kind>
Sprite* Make() {
  // A failed allocation yields null instead of throwing, so AssembleCast can go on with a smaller
  // cast.
  return new (std::nothrow) Kind();
}

}  // namespace

Sprite* MakeCastSprite(CastKind kind) {
  switch (kind) {
    case CastKind::Gurgle:
      return Make<GurgleSprite>();
    case CastKind::Bubble:
      return Make<BubbleSprite>();
    case CastKind::Grondel:
      return Make<GrondelSprite>();
    case CastKind::Drubble:
      return Make<DrubbleSprite>();
    case CastKind::Pimsy:
      return Make<PimsySprite>();
    case CastKind::Wobbin:
      return Make<WobbinSprite>();
    case CastKind::Blowfish:
      return Make<BlowfishSprite>();
    case CastKind::Swordfish:
      return Make<SwordfishSprite>();
    case CastKind::Fish:
      return Make<FishSprite>();
    case CastKind::Squid:
      return Make<SquidSprite>();
    case CastKind::Prey:
      return Make<PreySprite>();
    case CastKind::Hunter:
      return Make<HunterSprite>();
  }
  return nullptr;
}

WORD SmallScreenScale(int width, int height) {
  // The single-precision constants are part of the result: 400 x 300 rounds to 63 with them.
  constexpr float kPerWidth = 1.0f / 640.0f;
  constexpr float kPerHeight = 1.0f / 480.0f;
  const long double mean =
      (static_cast<long double>(width) * kPerWidth + static_cast<long double>(height) * kPerHeight) * 100.0L *
      0.5L;
  // The cast drops the fraction, so adding 0.5 first rounds to nearest: 500 x 400 has a mean of
  // about 80.7 and gives 81.
  const long percent = static_cast<long>(mean + 0.5L);
  // A window of a few pixels would give 0, which scales every picture away; a narrow and very
  // tall one thousands of percent: both are bounded as the profile's scales are.
  return BoundScale(static_cast<WORD>(percent > kMaxScale ? kMaxScale : percent));
}

std::int16_t AssembleCast(HWND window, const SaverSettings& profile, Stage& stage, SpriteMaker make) {
  SceneContext& scene = stage.Scene();
  scene.settings = profile;
  SaverSettings& settings = scene.settings;
  settings.sizeScale = BoundScale(settings.sizeScale);
  settings.speedScale = BoundScale(settings.speedScale);
  BoundCounts(settings);
  RECT client{};
  GetClientRect(window, &client);
  if (client.right - client.left < kSmallScreenWidth) {
    settings.sizeScale = settings.speedScale =
        SmallScreenScale(client.right - client.left, client.bottom - client.top);
  }

  if (!CreateSharedPalette(scene)) return 0;

  HDC dc = GetDC(window);
  scene.rasterCaps = static_cast<WORD>(GetDeviceCaps(dc, RASTERCAPS));
  ReleaseDC(window, dc);

  if (!SceneGifDecoder(scene).Create()) return 0;

  if (settings.displayComics != 0) {
    scene.comic = new (std::nothrow) ComicSprite();
    stage.Add(scene.comic);
  }
  scene.seaFloor = new (std::nothrow) SeaFloorSprite();
  if (scene.seaFloor == nullptr) return 0;
  stage.Add(scene.seaFloor);
  stage.Add(make(CastKind::Gurgle));

  const struct {
    CastKind kind;
    WORD count;
  } kinds[] = {
      {CastKind::Bubble, settings.bubbles},      {CastKind::Grondel, settings.grondel},
      {CastKind::Drubble, settings.drubble},     {CastKind::Pimsy, settings.pimsy},
      {CastKind::Wobbin, settings.wobbin},       {CastKind::Blowfish, settings.blowfish},
      {CastKind::Swordfish, settings.swordfish}, {CastKind::Fish, settings.fish},
      {CastKind::Squid, settings.squid},         {CastKind::Prey, settings.prey},
      {CastKind::Hunter, settings.hunters},
  };
  for (const auto& entry : kinds) {
    for (WORD made = 0; made < entry.count; ++made) {
      if (stage.Add(make(entry.kind)) == 0) break;
    }
  }
  return 1;
}

std::int16_t StartCast(Stage& stage) {
  const SceneContext& scene = stage.Scene();
  scene.seaFloor->DrawSeaBackground(scene.settings.clearScreen, scene.settings.seaColor);
  stage.Broadcast(NotifyReset, 0, nullptr);
  std::int16_t failures = 0;
  stage.Broadcast(NotifyStart, 0, &failures);
  return failures;
}

void EndCast(Stage& stage) {
  stage.Broadcast(NotifyRelease, 0, nullptr);
  stage.Shutdown();
  HPALETTE& palette = stage.Scene().palette;
  if (palette != nullptr) DeleteObject(palette);
  palette = nullptr;
}
