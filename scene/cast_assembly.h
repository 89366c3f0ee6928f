// Everything the scene needs before the stage is attached to the saver window: the scales,
// the scene palette, the display's raster capabilities, the GIF decoder's work area and the
// whole cast in its fixed order, which is the stage's drawing and stepping order.
#pragma once

#include <cstdint>

#include "platform/windows.h"

class SaverSettings;
class Sprite;
class Stage;

// The kinds made through a SpriteMaker, in the order they join the stage.
enum class CastKind : std::int16_t {
  Gurgle,
  Bubble,
  Grondel,
  Drubble,
  Pimsy,
  Wobbin,
  Blowfish,
  Swordfish,
  Fish,
  Squid,
  Prey,
  Hunter,
};

// Makes one sprite of a kind, or null when it cannot be made.
using SpriteMaker = Sprite* (*)(CastKind kind);
Sprite* MakeCastSprite(CastKind kind);

// The scale used on a client area narrower than 600 pixels: the mean of width / 640 and
// height / 480 as a percentage, halves rounded up, never below 1.
WORD SmallScreenScale(int width, int height);

// Hands the settings to the stage's scene, their scales bounded for the window and each count
// of the cast at 999, and builds the scene there. 1 when the scene can start, 0 when the saver
// must refuse to start. What was made before a refusal stays in the stage's scene for the
// teardown: sprites, the palette and the decoder's work area.
std::int16_t AssembleCast(HWND window, const SaverSettings& settings, Stage& stage,
                          SpriteMaker make = MakeCastSprite);

// The start of an assembled cast once its stage is attached: the sea drawn, every sprite reset
// and started. Answers how many sprites could not start; the tick is the caller's to start.
std::int16_t StartCast(Stage& stage);
// The end: the sprites told to let go of what they share, the stage shut down (which ends the
// scene), the scene's palette freed.
void EndCast(Stage& stage);
