// The one GIF decoder of the scene and what the comic strips need to know of the display.
// Cast assembly makes both before the first strip is read; the teardown frees the decoder.
#pragma once

#include "platform/windows.h"

struct GifDecoder;

// The saver window's RASTERCAPS, read by the comic strips to decide whether to shrink them.
extern WORD displayRasterCaps;
// The one GIF decoder: a zero-filled global block, locked for the whole run.
extern HGLOBAL gifDecoderBlock;
extern GifDecoder* gifDecoder;

// Allocates, locks and prepares the decoder's work area into gifDecoderBlock and gifDecoder;
// FALSE when any of it fails, leaving what was made for FreeGifDecoder.
BOOL CreateGifDecoder();
// The teardown's half of the decoder's work area: its input buffer, then the block; nothing
// when there is none.
void FreeGifDecoder();
