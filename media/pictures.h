// The module's pictures: resource helpers, the shared palette, DIB conversion
// and the loaders that give every sprite kind its image and mask, already
// scaled by the size scale.
#pragma once

#include "platform/windows.h"

class SceneContext;

// Finds and loads a resource of the module; stores its size through `size` when
// given. 0 when there is no such resource.
HGLOBAL FindAndLoadResource(LPCSTR name, LPCSTR type, DWORD* size);
// Undoes one lock and frees the resource; nothing for 0.
void ReleaseResource(HGLOBAL resource);

// A logical palette of the DIB header's colour table (info or core header),
// every entry carrying `flags`; 0 when the table is empty or the palette cannot
// be made.
HPALETTE CreatePaletteFromDib(const void* header, BYTE flags);
// A screen-compatible bitmap of the packed DIB, its colours mapped into
// `palette` (may be 0).
HBITMAP DibToDeviceBitmap(const void* header, HPALETTE palette);

// The image or mask of a picture holding `frameCount` frames stacked top to
// bottom, in the scene's palette and scaled by its size scale (the unscaled
// picture when scaling fails); 0 when it is missing.
HBITMAP LoadSpriteImage(LPCSTR name, WORD frameCount, const SceneContext& scene);
HBITMAP LoadSpriteMask(LPCSTR name, WORD frameCount, const SceneContext& scene);

// Builds the scene palette from the "palette" resource into scene.palette;
// FALSE (palette left 0) when the resource is missing or the palette cannot be
// made.
BOOL CreateSharedPalette(SceneContext& scene);
