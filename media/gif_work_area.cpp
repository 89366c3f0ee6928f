/*
 * Keeps the GIF decoder in one locked global block: CreateGifDecoder allocates, resets and opens
 * it, and FreeGifDecoder takes it down again.
 */
#include "media/gif_work_area.h"

#include "media/gif_decoder.h"

WORD displayRasterCaps = 0;
HGLOBAL gifDecoderBlock = nullptr;
GifDecoder* gifDecoder = nullptr;

BOOL CreateGifDecoder() {
  gifDecoderBlock = GlobalAlloc(GHND, sizeof(GifDecoder));
  if (gifDecoderBlock == nullptr) return FALSE;
  gifDecoder = static_cast<GifDecoder*>(GlobalLock(gifDecoderBlock));
  if (gifDecoder == nullptr) {
    GlobalFree(gifDecoderBlock);
    gifDecoderBlock = nullptr;
    return FALSE;
  }
  gifDecoder->Reset();
  return gifDecoder->OpenBuffer();
}

void FreeGifDecoder() {
  if (gifDecoderBlock == nullptr) return;
  // CloseBuffer works on the decoder inside the block, so it has to run before the unlock and
  // free.
  if (gifDecoder != nullptr) gifDecoder->CloseBuffer();
  GlobalUnlock(gifDecoderBlock);
  GlobalFree(gifDecoderBlock);
  gifDecoderBlock = nullptr;
  gifDecoder = nullptr;
}
