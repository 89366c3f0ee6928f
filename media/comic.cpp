/*
 * Paints one comic strip after another into the background with a state machine that handles one
 * state per Step: wait for the deadline, choose a number, load the picture, draw it, set the next
 * deadline. The sprite owns stripBitmap, which carries the picture from the load step to the draw
 * step. Nothing happens until NotifyStart, since Step ignores state 0. A pause goes through
 * pendingState, which only the waiting state takes over.
 */
#include "media/comic.h"

#include <algorithm>

#include "diagnostics/trace.h"
#include "media/deadline.h"
#include "media/gif_decoder.h"
#include "media/gif_work_area.h"
#include "media/pictures.h"
#include "media/scaling.h"

ComicSprite::~ComicSprite() {
  DropStripBitmap();
}

// Clearing the pointer makes repeated calls harmless: drawing, a reset and the destructor can each
// drop the bitmap without deleting it twice.
void ComicSprite::DropStripBitmap() {
  if (stripBitmap != nullptr) DeleteObject(stripBitmap);
  stripBitmap = nullptr;
}

LONG ComicSprite::Notify(std::int16_t code, std::int16_t /*arg*/, void* /*data*/) {
  if (code == NotifyReset) {
    std::fill(std::begin(shownStrips), std::end(shownStrips), BYTE{0});
    stripNumber = 0;
    DropStripBitmap();
    // A pause that was asked for but not yet taken over is forgotten too.
    pendingState = 0;
  } else if (code == NotifyStart) {
    ClearImages();
    deadline = Scene().Now() + kStartDelay;
    state = kWaiting;
  }
  return 0;
}

void ComicSprite::Pause() {
  pendingState = kPaused;
}

void ComicSprite::Resume() {
  if (state == kPaused) state = kLoad;
}

DWORD ComicSprite::MillisecondsToStep(DWORD now) const {
  switch (state) {
    case kWaiting:
      // A pending pause is due at once instead of after the rest of the strip delay.
      return pendingState != 0 ? 0 : MillisecondsToDeadline(now, deadline);
    case kChoose:
    case kLoad:
    case kDraw:
    case kRearm:
      return 0;
    default:
      return kNeverDue;  // before the start, and paused until the sea floor resumes it
  }
}

void ComicSprite::Step() {
  switch (state) {
    case kWaiting:
      // The pause is looked at before the deadline, so it wins when both are due.
      if (pendingState != 0) {
        state = pendingState;
        pendingState = 0;
      } else if (DeadlinePassed(Scene().Now(), deadline)) {
        state = kChoose;
      }
      break;
    case kChoose:
      ChooseStrip();
      state = kLoad;
      break;
    case kLoad:
      // A strip that cannot be had now is tried again on the next tick.
      stripBitmap = LoadComicBitmap(stripNumber);
      if (stripBitmap != nullptr) state = kDraw;
      break;
    case kDraw:
      if (stripBitmap != nullptr) {
        DrawComic(stripBitmap);
        Trace("strip", {{"number", stripNumber}});
        DropStripBitmap();
        state = kRearm;
      }
      break;
    case kRearm:
      deadline = Scene().Now() + static_cast<DWORD>(Scene().settings.stripDelay) * 1000u;
      state = kWaiting;
      break;
    default:
      break;
  }
}

void ComicSprite::ChooseStrip() {
  if (Scene().settings.randomStrips == 0) {
    // In order, 0 leads to strip 1, 24 to 25, and 25 back to 1.
    stripNumber = static_cast<std::int16_t>(stripNumber >= kStripCount ? 1 : stripNumber + 1);
    return;
  }
  // The marks must be cleared once all are set, or the loop below would never find a free entry.
  // The strip shown last may then be drawn again straight away.
  if (std::all_of(std::begin(shownStrips), std::end(shownStrips), [](BYTE shown) { return shown != 0; })) {
    std::fill(std::begin(shownStrips), std::end(shownStrips), BYTE{0});
  }
  int k;
  do {
    k = crt::rand() % kStripCount;
  } while (shownStrips[k] != 0);
  shownStrips[k] = 1;
  stripNumber = static_cast<std::int16_t>(k + 1);
}

HBITMAP ComicSprite::LoadComicBitmap(std::int16_t number) {
  GifDecoder* decoder = SceneGifDecoder(Scene()).decoder;
  if (decoder == nullptr) return nullptr;
  char name[16];
  // The longest name a 16-bit number can give, COMIC-32768, takes 12 bytes with its terminator.
  wsprintf(name, "COMIC%d", number);
  DWORD size = 0;
  HGLOBAL resource = FindAndLoadResource(name, "GIF", &size);
  if (resource == nullptr) return nullptr;
  HBITMAP bitmap = nullptr;
  if (const auto* data = static_cast<const BYTE*>(LockResource(resource))) {
    // No palette: the strip's greys map to the nearest colours the screen shows now.
    bitmap = DecodeGifToBitmap(data, size, nullptr, decoder);
  }
  ReleaseResource(resource);
  if (bitmap == nullptr) return nullptr;

  if ((Scene().rasterCaps & RC_STRETCHBLT) != 0) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    RECT stageBounds{};
    GetStageBounds(&stageBounds);
    const int bottom = stageBounds.bottom;
    const int quarter = bottom / 4;
    // On a stage 480 high, quarter is 120 and strips above 360 shrink: one of 400 gets 300 * 120 /
    // 400 = 90 percent, which is 360 again. The division rounds down, so the percentage errs
    // towards the smaller size.
    if (info.bmHeight > 0 && bottom - quarter < info.bmHeight) {
      const auto percent = static_cast<WORD>(300 * quarter / info.bmHeight);
      // The original is deleted only once the scaled copy exists; if scaling fails, the strip is
      // returned at full size.
      if (HBITMAP scaled = ScaleBitmap(bitmap, percent, 1, Backing::Opaque)) {
        DeleteObject(bitmap);
        bitmap = scaled;
      }
    }
  }
  return bitmap;
}

void ComicSprite::DrawComic(HBITMAP bitmap) {
  RECT stageBounds{};
  GetStageBounds(&stageBounds);
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  const int w = info.bmWidth;
  const int h = info.bmHeight;
  const auto x = static_cast<std::int16_t>((stageBounds.right - w) / 2);
  // Tall stages keep the strip in their upper part, short ones centre it.
  const auto y = static_cast<std::int16_t>(stageBounds.bottom > 500 ? (stageBounds.bottom - h) / 4
                                                                    : (stageBounds.bottom - h) / 2);
  HDC background = GetBackgroundDC();
  DrawToDC(background, x, y, bitmap, nullptr, 1, 0);
  // FrameRect draws its border inside the rectangle, over the strip's outermost pixels, so
  // invalidating the same rectangle covers both the strip and its frame.
  const RECT frame{x, y, static_cast<std::int16_t>(x + w), static_cast<std::int16_t>(y + h)};
  FrameRect(background, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Invalidate(&frame);
}
