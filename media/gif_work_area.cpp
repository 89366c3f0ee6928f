/*
 * Creates and tears down the global block whose memory is the GIF decoder itself; Free undoes the
 * steps of Create in reverse order.
 */
#include "media/gif_work_area.h"

#include "media/gif_decoder.h"
#include "stage/scene_context.h"

BOOL GifWorkArea::Create() {
  block = GlobalAlloc(GHND, sizeof(GifDecoder));
  if (block == nullptr) return FALSE;
  decoder = static_cast<GifDecoder*>(GlobalLock(block));
  if (decoder == nullptr) {
    GlobalFree(block);
    block = nullptr;
    return FALSE;
  }
  decoder->Reset();
  // On failure the block stays locked, for Free to undo.
  return decoder->OpenBuffer();
}

void GifWorkArea::Free() {
  if (block == nullptr) return;
  if (decoder != nullptr) decoder->CloseBuffer();
  GlobalUnlock(block);
  GlobalFree(block);
  block = nullptr;
  decoder = nullptr;
}

GifWorkArea& SceneGifDecoder(SceneContext& scene) {
  return scene.KindState<GifWorkArea>();
}
