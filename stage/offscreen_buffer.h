// A memory device context with a bitmap of the window's size selected into it: the stage keeps
// one for the scenery (background) and one for the composed picture (composition). The
// composition is instead the window's own context wherever that shows the whole window: the
// picture is then composed straight into the window's store.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

struct OffscreenBuffer {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP previousBitmap = nullptr;
  HPALETTE previousPalette = nullptr;
  std::int16_t width = 0;
  std::int16_t height = 0;
  bool borrowed = false;  // dc is the window's context, not ours

  OffscreenBuffer() = default;
  OffscreenBuffer(const OffscreenBuffer&) = delete;
  OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;
  ~OffscreenBuffer() { Release(); }

  // Makes a fresh buffer of width x height compatible with reference, with palette (optional)
  // selected and realized. Returns 0 when the bitmap cannot be made: the context stays, with
  // nothing of ours selected, and width and height stay 0.
  std::int16_t Create(HDC reference, std::int16_t width, std::int16_t height, HPALETTE palette);
  // Draws straight on windowDC, with palette (optional) selected and realized, when it shows
  // the whole width x height of its window: the window's store then holds the picture and
  // nothing needs copying to show it. Returns 0, holding nothing, when part of the window is
  // clipped away (a child window partly outside its parent).
  std::int16_t Borrow(HDC windowDC, std::int16_t width, std::int16_t height, HPALETTE palette);
  // Puts back what the context held, then deletes it and the bitmap. A borrowed context only
  // gets its palette back: its owner releases it, after this.
  void Release();
  // Without a bitmap the buffer holds no picture: copies from or into it are skipped.
  bool HasPicture() const { return bitmap != nullptr || borrowed; }
  // Whether drawing on the buffer already shows on the window.
  bool IsWindow() const { return borrowed; }

 private:
  // Selects and realizes palette (optional) in dc and takes the size; returns 1.
  std::int16_t Ready(HPALETTE palette, std::int16_t width, std::int16_t height);
};
