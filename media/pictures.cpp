/*
 * Turns the module's resources into GDI objects: DIB files become device bitmaps or a logical
 * palette, and bitmap resources become sprite masks. The header helpers work out how long the
 * colour table is, which both the palette and the bitmap conversion depend on. CreateSharedPalette
 * has to succeed before LoadSpriteImage if sprites are to be matched against scene.palette.
 */
#include "media/pictures.h"

#include <cstring>

#include "media/scaling.h"
#include "resources/module_state.h"
#include "stage/scene_context.h"

namespace {

constexpr DWORD kInfoHeaderSize = 40;  // BITMAPINFOHEADER; any other size is a core header
constexpr std::size_t kFileHeaderSize = 14;

// Resource data carries no alignment promise (a DIB's info header starts 14
// bytes into its file), so header fields are read byte-wise.
template <typename T>
T ReadAt(const BYTE* bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

DWORD HeaderSize(const BYTE* header) {
  return ReadAt<DWORD>(header, 0);
}

WORD CountForBits(WORD bits) {
  switch (bits) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      // Other depths, such as 24 bits, imply no table: CreatePaletteFromDib then gives up, while
      // DibToDeviceBitmap takes the rows to follow the header directly.
      return 0;
  }
}

// The number of colour-table entries, one rule for palettes and conversions
// alike.
WORD ColourCount(const BYTE* header) {
  if (HeaderSize(header) == kInfoHeaderSize) {
    // Zero in biClrUsed means the full table for the depth: 8 bits with 0 gives 256 entries, with
    // 20 it gives 20.
    auto used = static_cast<WORD>(ReadAt<DWORD>(header, offsetof(BITMAPINFOHEADER, biClrUsed)));
    return used != 0 ? used : CountForBits(ReadAt<WORD>(header, offsetof(BITMAPINFOHEADER, biBitCount)));
  }
  return CountForBits(ReadAt<WORD>(header, offsetof(BITMAPCOREHEADER, bcBitCount)));
}

std::size_t ColourEntryBytes(const BYTE* header) {
  return HeaderSize(header) == kInfoHeaderSize ? 4 : 3;
}

// Takes over the bitmap: a scaled copy replaces it and the original is deleted. If scaling fails
// the original comes back, so the sprite is shown at its stored size rather than lost.
HBITMAP ScaleOrKeep(HBITMAP bitmap, WORD frameCount, const SceneContext& scene) {
  const WORD percent = scene.settings.sizeScale;
  if (bitmap == nullptr || percent == 100) return bitmap;
  HBITMAP scaled = ScaleBitmap(bitmap, percent, frameCount);
  if (scaled == nullptr) return bitmap;
  DeleteObject(bitmap);
  return scaled;
}

}  // namespace

HGLOBAL FindAndLoadResource(LPCSTR name, LPCSTR type, DWORD* size) {
  HRSRC resource = FindResource(moduleInstance, name, type);
  if (resource == nullptr) return nullptr;
  if (size != nullptr) *size = SizeofResource(moduleInstance, resource);
  return LoadResource(moduleInstance, resource);
}

void ReleaseResource(HGLOBAL resource) {
  if (resource == nullptr) return;
  GlobalUnlock(resource);  // UnlockResource
  FreeResource(resource);
}

HPALETTE CreatePaletteFromDib(const void* header, BYTE flags) {
  if (header == nullptr) return nullptr;
  const auto* bytes = static_cast<const BYTE*>(header);
  WORD count = ColourCount(bytes);
  if (count == 0) return nullptr;
  // LOGPALETTE has 4 bytes ahead of its 4-byte entries, so 256 colours need 1028 bytes; (256 + 2)
  // * 4 = 1032 covers that.
  HGLOBAL block = GlobalAlloc(GHND, (static_cast<DWORD>(count) + 2) * 4);
  auto* logical = static_cast<LOGPALETTE*>(block == nullptr ? nullptr : GlobalLock(block));
  if (logical == nullptr) {
    if (block != nullptr) GlobalFree(block);
    return nullptr;
  }
  logical->palVersion = 0x300;
  logical->palNumEntries = count;
  const BYTE* table = bytes + static_cast<WORD>(HeaderSize(bytes));
  std::size_t entryBytes = ColourEntryBytes(bytes);
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = table + i * entryBytes;  // blue, green, red
    logical->palPalEntry[i] = PALETTEENTRY{entry[2], entry[1], entry[0], flags};
  }
  HPALETTE palette = CreatePalette(logical);
  GlobalUnlock(block);
  GlobalFree(block);
  return palette;
}

HBITMAP DibToDeviceBitmap(const void* header, HPALETTE palette) {
  if (header == nullptr) return nullptr;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return nullptr;
  HPALETTE previous = palette != nullptr ? SelectPalette(screen, palette, FALSE) : nullptr;
  // CreateDIBitmap matches colours against the palette realized in this DC, so selecting and
  // realizing must come first.
  RealizePalette(screen);
  const auto* bytes = static_cast<const BYTE*>(header);
  // With a 40-byte header and 256 colours the rows begin at 40 + 256 * 4 = 1064; with a 12-byte
  // core header and 16 colours, at 12 + 16 * 3 = 60.
  const BYTE* rows =
      bytes + static_cast<WORD>(HeaderSize(bytes)) + ColourCount(bytes) * ColourEntryBytes(bytes);
  auto* info = static_cast<const BITMAPINFOHEADER*>(header);
  HBITMAP bitmap =
      CreateDIBitmap(screen, info, CBM_INIT, rows, reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS);
  // The caller's palette must leave the DC before the DC is released, or it would still be
  // selected when its owner deletes it.
  if (palette != nullptr) SelectPalette(screen, previous, FALSE);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

HBITMAP LoadSpriteImage(LPCSTR name, WORD frameCount, const SceneContext& scene) {
  HGLOBAL resource = FindAndLoadResource(name, "DIB", nullptr);
  if (resource == nullptr) return nullptr;
  const auto* file = static_cast<const BYTE*>(LockResource(resource));
  if (file == nullptr) {
    ReleaseResource(resource);
    return nullptr;
  }
  HBITMAP bitmap = DibToDeviceBitmap(file + kFileHeaderSize, scene.palette);
  bitmap = ScaleOrKeep(bitmap, frameCount, scene);
  // Only now may the resource go: the conversion reads the pixels straight from its locked memory.
  ReleaseResource(resource);
  return bitmap;
}

HBITMAP LoadSpriteMask(LPCSTR name, WORD frameCount, const SceneContext& scene) {
  return ScaleOrKeep(LoadBitmap(moduleInstance, name), frameCount, scene);
}

BOOL CreateSharedPalette(SceneContext& scene) {
  HGLOBAL resource = FindAndLoadResource("palette", "DIB", nullptr);
  if (resource == nullptr) return FALSE;
  const auto* file = static_cast<const BYTE*>(LockResource(resource));
  if (file != nullptr) {
    scene.palette = CreatePaletteFromDib(file + kFileHeaderSize, 0);
    // Makes the next RealizePalette map the colours afresh.
    if (scene.palette != nullptr) UnrealizeObject(scene.palette);
  }
  ReleaseResource(resource);
  return scene.palette != nullptr ? TRUE : FALSE;
}
