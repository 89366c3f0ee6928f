// The scene engine: the list of sprites, the background and composition buffers, the changed
// rectangles and the tick. Each tick steps every sprite, merges what changed, recomposes
// those rectangles from the background and the visible sprites, and copies exactly them to
// the window. All stages share one timer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi.h"
#include "platform/user.h"
#include "stage/changed_area.h"
#include "stage/dirty_list.h"
#include "stage/offscreen_buffer.h"
#include "stage/scene_context.h"

class Sprite;

class Stage {
 public:
  Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  ~Stage();

  // Takes the window's context for good and makes both buffers of its client size; the
  // background starts as a copy of what the window shows, and so does the composition. The
  // composition is the window's context itself when that shows the whole client area (the
  // window's store holds the composed picture), else a buffer of its own.
  void Attach(HWND window, HPALETTE palette);
  void StartTicking();
  // Stops ticking, hides, removes and destroys every sprite, ends the scene (SceneContext::EndScene),
  // frees the buffers and contexts.
  void Shutdown();

  // Appends the sprite; the stage owns it from now on (see deleteOnRemove). 0 for null.
  std::int16_t Add(Sprite* sprite);
  // Unlinks the sprite, marks its area when visible, and destroys it when it is owned.
  void Remove(Sprite* sprite);
  void Broadcast(std::int16_t code, std::int16_t arg, void* data);

  // Marks a rectangle for the next flush; null marks the whole client area.
  void Invalidate(const RECT* area);
  void AddDirty(RECT area);
  std::int16_t MergeDirty();
  void ClearDirty();

  // Recomposes the area from the background and every visible sprite in it.
  void ComposeRect(RECT area);
  // Draws frame of an image (through its mask, when there is one) at x, y. Direct draws
  // combine in place; indirect ones go through a temporary bitmap, so that the destination
  // never shows the half-drawn state.
  void BlitMasked(HDC dest, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, HBITMAP image,
                  HBITMAP mask, std::int16_t bitmapWidth, std::int16_t bitmapHeight, std::int16_t frameCount,
                  std::int16_t frame, std::int16_t sourceX, std::int16_t sourceY, bool direct);
  void DrawToDC(HDC dest, std::int16_t x, std::int16_t y, HBITMAP image, HBITMAP mask,
                std::int16_t frameCount, std::int16_t frame);
  // Composes the changed rectangles and copies them to the window (when the composition is
  // not the window's store itself). Of each merged rectangle only the pieces that a change
  // touched are composed (ChangedArea) where they leave out enough of it (see SetComposing).
  void Flush();
  // How a flush composes a merged rectangle; the pixels are the same every way. The measuring
  // aid MARBECK_COMPOSE_MERGED asks for kWhole.
  enum class Composing { kWherePiecesPay, kPieces, kWhole };
  void SetComposing(Composing how) { composing = how; }
  // Copies area of the composition into dc, e.g. on the window's paint. A composition that is
  // the window's store is composed again there first, since anything drawn on the window
  // lands in it.
  void Paint(HDC dc, const RECT& area, bool selectPalette);

  // The sprite after `after`, or the first for null.
  Sprite* NextSprite(Sprite* after) const;
  // The sprites listed under kind (Sprite::kind) in the order NextSprite walks them; empty for
  // 0 or a kind out of range. Valid until a sprite is added or removed.
  std::span<Sprite* const> SpritesOfKind(std::int16_t kind) const;

  // What the scene on this stage hands its sprites; Shutdown ends it.
  SceneContext& Scene() { return scene; }
  const SceneContext& Scene() const { return scene; }

  // The timer's callback: steps and flushes every running stage.
  // Ticks come only when a sprite's step can be due (Sprite::MillisecondsToStep) or something
  // changed between ticks.
  static void CALLBACK OnTick(HWND window, UINT message, UINT_PTR id, DWORD time);

  // For inspection and tests.
  const DirtyList* Dirty() const { return dirty.get(); }
  const RECT& ClientRect() const { return clientRect; }
  HDC CompositionDC() const { return composition.dc; }
  HDC BackgroundDC() const { return background.dc; }
  HDC WindowDC() const { return windowDC; }
  bool Running() const { return running != 0; }
  static std::uint16_t TickTimer() { return tickTimer; }
  static std::int16_t StageCount() { return stageCount; }

  static constexpr std::int16_t kKindLists = 4;
  // Where pieces pay: they cover at most kWholeShare / kPiecesShare of the merged rectangle.
  static constexpr long kWholeShare = 7, kPiecesShare = 10;
  static constexpr UINT_PTR kTimerId = 100;
  static constexpr UINT kTickMilliseconds = 10;

 private:
  friend class Sprite;

  static void WantTick();
  // Composes the pieces (rectangles that do not overlap) from the background and those of the
  // candidates (visible sprites, in the stage's order) that reach them.
  void Compose(std::span<const RECT> pieces, std::span<Sprite* const> candidates);
  // Clips the composition to the pieces; false when no region could be made of them.
  bool ClipTo(std::span<const RECT> pieces);
  // How long from now the timer may wait before the next tick.
  static DWORD NextTickWait(DWORD now);

  Sprite* sprites = nullptr;
  Sprite* lastSprite = nullptr;                // the tail of the list, where Add appends
  std::vector<Sprite*> kindLists[kKindLists];  // by Sprite::kind; index 0 stays empty
  HDC scratchDC = nullptr;
  HDC scratchDC2 = nullptr;
  HRGN clipRegion = nullptr;
  OffscreenBuffer composition;
  OffscreenBuffer background;
  HWND window = nullptr;
  HDC windowDC = nullptr;
  std::int16_t clientWidth = 0;
  std::int16_t clientHeight = 0;
  RECT clientRect{};
  HPALETTE palette = nullptr;
  std::unique_ptr<DirtyList> dirty;
  ChangedArea changed;  // what was marked, before the merge
  Composing composing;
  // Reused by every flush: the visible sprites of a merged rectangle, the boxes of those that
  // may draw unmarked pixels, and the pieces composed.
  std::vector<Sprite*> inRect;
  std::vector<RECT> unmarked;
  std::vector<RECT> pieces;
  std::vector<unsigned char> regionData;
  SceneContext scene;
  Stage* nextStage = nullptr;
  std::int16_t running = 0;

  static std::int16_t stageCount;
  static std::uint16_t tickTimer;
  static Stage* firstStage;
  static bool inTick;
  static DWORD lastTickEnd;  // where the tick periods count from
};
