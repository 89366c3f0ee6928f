/*
 * Turns GIF bytes into a device bitmap by way of a temporary DIB block, freed whether or not the
 * conversion succeeds.
 */
#include "media/gif_decoder.h"
#include "media/pictures.h"
#include "platform/kernel.h"

HBITMAP DecodeGifToBitmap(const BYTE* source, DWORD length, HPALETTE palette, GifDecoder* decoder) {
  HGLOBAL dib = decoder->DecodeToDib(source, length);
  if (!dib) return nullptr;
  HBITMAP bitmap = nullptr;
  if (const void* packed = GlobalLock(dib)) {
    bitmap = DibToDeviceBitmap(packed, palette);
    GlobalUnlock(dib);
  }
  GlobalFree(dib);
  return bitmap;
}
