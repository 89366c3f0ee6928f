/*
 * Runs the backdrop as a timed state machine and paints it. Step advances at most one state per
 * call, from arming through wait, blackout, black wait and redraw back to arming, and shares state
 * and deadline with MillisecondsToStep, which reports when the next step is due. DrawSeaBackground
 * paints sea, floor and corals in that order, because each goes over the one before and the
 * floor's height decides where PlaceCorals may put the corals.
 */
#include "media/sea_floor.h"

#include "diagnostics/trace.h"
#include "media/comic.h"
#include "media/deadline.h"
#include "media/pictures.h"
#include "stage/image_strip.h"
#include "stage/scene_context.h"

namespace {

// Must equal the array length in PlaceCorals' signature, or the call there no longer compiles.
constexpr int kCoralKinds = 2;

// A null or unreadable bitmap counts as 0 x 0, which callers rely on instead of checking again.
SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof info, &info) == 0) return SIZE{0, 0};
  return SIZE{static_cast<std::int16_t>(info.bmWidth), static_cast<std::int16_t>(info.bmHeight)};
}

// Rectangles that merely touch do not intersect, and an empty one intersects nothing, so an
// unloaded coral never blocks another.
bool OverlapsAny(const RECT& candidate, const CoralPlacement* placed, int count) {
  for (int i = 0; i < count; ++i) {
    RECT overlap;
    if (IntersectRect(&overlap, &candidate, &placed[i].area)) return true;
  }
  return false;
}

}  // namespace

LONG SeaFloorSprite::Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) {
  if (code == NotifyStart) {
    ClearImages();
    // Enters at kArm, not kRedraw, so starting paints nothing and the full scene time runs first.
    state = kArm;
  }
  return 0;
}

// The passing states are due at once; an unknown state is never due, matching Step, which ignores
// it.
DWORD SeaFloorSprite::MillisecondsToStep(DWORD now) const {
  switch (state) {
    case kWait:
    case kBlackWait:
      return MillisecondsToDeadline(now, deadline);
    case kRedraw:
    case kArm:
    case kBlackout:
      return 0;
    default:
      return kNeverDue;
  }
}

void SeaFloorSprite::Step() {
  const SceneContext& scene = Scene();
  const SaverSettings& settings = scene.settings;
  switch (state) {
    case kRedraw:
      if (settings.clearScreen != 0) {
        DrawSeaBackground(settings.clearScreen, settings.seaColor);
        if (scene.comic != nullptr) scene.comic->Resume();
      }
      state = kArm;
      break;
    case kArm:
      deadline = scene.Now() + kSceneMilliseconds;
      state = kWait;
      break;
    case kWait:
      if (DeadlinePassed(scene.Now(), deadline)) state = kBlackout;
      break;
    case kBlackout:
      // With the setting off the cycle still runs through its states and deadlines, but leaves the
      // background alone.
      if (settings.clearScreen != 0) {
        Trace("blackout");
        if (scene.comic != nullptr) scene.comic->Pause();
        RECT stageBounds{};
        GetStageBounds(&stageBounds);
        FillRect(GetBackgroundDC(), &stageBounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        Invalidate(nullptr);
      }
      deadline = scene.Now() + kBlackMilliseconds;
      state = kBlackWait;
      break;
    case kBlackWait:
      if (DeadlinePassed(scene.Now(), deadline)) state = kRedraw;
      break;
    default:
      break;
  }
}

void SeaFloorSprite::DrawSeaBackground(WORD fill, COLORREF seaColor) {
  const SceneContext& scene = Scene();
  RECT stageBounds{};
  GetStageBounds(&stageBounds);
  HDC background = GetBackgroundDC();

  if (fill != 0) {
    HBRUSH sea = CreateSolidBrush(GetNearestColor(background, seaColor));
    FillRect(background, &stageBounds, sea);
    DeleteObject(sea);
  }

  // Without a floor picture the coral band lies on the bottom edge: the corals show only their tops.
  int floorHeight = 0;
  HBITMAP floorImage = LoadSpriteImage("bottom_image", 1, scene);
  HBITMAP floorMask = LoadSpriteMask("bottom_mask", 1, scene);
  if (floorImage != nullptr) {
    const SIZE floorSize = SizeOf(floorImage);
    floorHeight = floorSize.cy;
    const auto y = static_cast<std::int16_t>(stageBounds.bottom - floorHeight);
    // The width test keeps a zero-width picture from looping forever. A 200-wide tile on a
    // 640-wide stage lands at 0, 200, 400 and 600, the last overhanging the edge.
    for (int x = 0; floorSize.cx > 0 && x < stageBounds.right; x += floorSize.cx) {
      DrawToDC(background, static_cast<std::int16_t>(x), y, floorImage, floorMask, 1, 0);
    }
    DeleteObject(floorImage);
  }
  // Freed outside the branch above because the mask can load when the image does not.
  if (floorMask != nullptr) DeleteObject(floorMask);

  ImageStrip corals[kCoralKinds];
  SIZE sizes[kCoralKinds];
  for (int k = 0; k < kCoralKinds; ++k) {
    char imageName[16];
    char maskName[16];
    wsprintf(imageName, "coral%d_image", k + 1);
    wsprintf(maskName, "coral%d_mask", k + 1);
    corals[k].Assign(LoadSpriteImage(imageName, 1, scene), LoadSpriteMask(maskName, 1, scene), 1,
                     kHandedOver);
    // An unloaded coral has no size: it is placed anywhere and drawn as nothing.
    sizes[k] = SizeOf(corals[k].image);
  }
  CoralPlacement placed[kMaxCorals];
  const int count = PlaceCorals(stageBounds, floorHeight, sizes, placed);
  for (int i = 0; i < count; ++i) {
    const ImageStrip& coral = corals[placed[i].kind];
    DrawToDC(background, placed[i].area.left, placed[i].area.top, coral.image, coral.mask, 1, 0);
  }
  Invalidate(nullptr);
}

int SeaFloorSprite::PlaceCorals(const RECT& stageBounds, int floorHeight, const SIZE (&coralSizes)[2],
                                CoralPlacement (&placed)[kMaxCorals]) {
  int placedCount = 0;
  // Gives 2 to 5, so `placed` cannot overflow while kMaxCorals is at least 5.
  const int count = crt::rand() % 4 + 2;
  for (int n = 0; n < count; ++n) {
    const auto kind = static_cast<std::int16_t>(crt::rand() % kCoralKinds);
    const int w = coralSizes[kind].cx;
    const int h = coralSizes[kind].cy;
    // Keeps more than one coral width free at the right: on a 640-wide stage a 100-wide coral gets
    // left 0 to 439.
    const int leftRange = stageBounds.right - 2 * w;
    // A coral wider than half the stage has no room to stand: it is left out.
    if (leftRange <= 0) continue;
    // The band starts about a sixth of the coral's height above the floor's top edge.
    const int topMin = stageBounds.bottom - floorHeight + (h / 3 - h / 2);
    // Exclusive limit. With bottom 480, floor 100 and height 60, topMin is 370 and topMax 417, so
    // top is 370 to 416.
    int topMax = stageBounds.bottom - h - 3;
    // Keeps the modulo below positive. Without a floor the same coral has topMin 470, so topMax
    // becomes 472 and top is 470 or 471.
    if (topMin >= topMax) topMax = topMin + 2;

    for (int tries = kPlacementTries;;) {
      const int left = crt::rand() % leftRange;
      const int top = crt::rand() % (topMax - topMin) + topMin;
      const RECT candidate{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                           static_cast<std::int16_t>(left + w), static_cast<std::int16_t>(top + h)};
      // Stops before the overlap test, so of 500 draws at most 499 can be accepted.
      if (--tries == 0) break;
      if (OverlapsAny(candidate, placed, placedCount)) continue;
      placed[placedCount++] = CoralPlacement{kind, candidate};
      break;
    }
  }
  return placedCount;
}
