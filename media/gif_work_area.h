// The scene's one GIF decoder. Its work area is a zero-filled global block, locked while the
// scene runs; it is the scene's own state (SceneContext), made by the cast assembly before the
// first strip is read and freed when the scene ends.
#pragma once

#include "platform/windows.h"

class SceneContext;
struct GifDecoder;

struct GifWorkArea {
  GifWorkArea() = default;
  GifWorkArea(const GifWorkArea&) = delete;
  GifWorkArea& operator=(const GifWorkArea&) = delete;
  ~GifWorkArea() { Free(); }

  // Allocates, locks and prepares the work area; FALSE when any of it fails, leaving what was
  // made for Free.
  BOOL Create();
  // The decoder's input buffer, then the block; nothing when there is none.
  void Free();

  HGLOBAL block = nullptr;
  GifDecoder* decoder = nullptr;
};

// The scene's work area; empty until Create.
GifWorkArea& SceneGifDecoder(SceneContext& scene);
