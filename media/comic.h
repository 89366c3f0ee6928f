// The comic strips: every "Strip Delay" seconds the next of the 25 strips is decoded from its
// GIF resource, shrunk to fit a short stage, and painted with a thin black frame into the
// stage's background, behind the swimming sprites. The sprite itself is image-less; it only
// takes part in the tick.
#pragma once

#include <cstdint>

#include "platform/windows.h"
#include "stage/sprite.h"

class ComicSprite : public Sprite {
 public:
  enum State : std::int16_t {
    kWaiting = 1,
    kChoose = 2,
    kLoad = 3,
    kDraw = 4,
    kRearm = 5,
    kPaused = 7,
  };

  static constexpr std::int16_t kStripCount = 25;
  static constexpr DWORD kStartDelay = 5000;  // ms from the scene's start to the first strip

  ComicSprite() = default;
  ~ComicSprite() override;

  // One state of the cycle Waiting, Choose, Load, Draw, Rearm per tick; no step gate.
  void Step() override;
  DWORD MillisecondsToStep(DWORD now) const override;
  // NotifyReset forgets the strips shown; NotifyStart waits kStartDelay for the first strip.
  LONG Notify(std::int16_t code, std::int16_t arg, void* data) override;

  // Asks the sprite to stop once it is back in Waiting, so that a strip being drawn is
  // finished first.
  void Pause();
  // Leaves a pause that has taken effect by drawing the current strip again; does nothing
  // before the pause has taken effect.
  void Resume();

  // Strip `number` (1 to 25) as a device bitmap, brought to at most three quarters of the
  // stage's height when the display can stretch; 0 when it cannot be loaded or decoded.
  HBITMAP LoadComicBitmap(std::int16_t number);
  // Paints the bitmap into the background, centred across the stage, framed in black, and
  // marks it for the next flush.
  void DrawComic(HBITMAP bitmap);

  DWORD deadline = 0;
  std::int16_t state = 0;
  std::int16_t pendingState = 0;       // taken over at the next Waiting step; 0 = none
  std::int16_t stripNumber = 0;        // 1 to 25; 0 before the first
  HBITMAP stripBitmap = nullptr;       // only between Load and Draw
  BYTE shownStrips[kStripCount] = {};  // random order: entry k is set once strip k + 1 was shown

 private:
  void ChooseStrip();
  void DropStripBitmap();
};
