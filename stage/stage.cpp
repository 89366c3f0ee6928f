#include "stage/stage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/crt.h"
#include "platform/mmsystem.h"

#include "diagnostics/measuring.h"

#include "stage/sprite.h"

std::int16_t Stage::stageCount = 0;
std::uint16_t Stage::tickTimer = 0;
Stage* Stage::firstStage = nullptr;
bool Stage::inTick = false;
DWORD Stage::lastTickEnd = 0;

namespace {

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

}  // namespace

Stage::Stage() : composing(measuring::ComposeMerged() ? Composing::kWhole : Composing::kWherePiecesPay) {
  ++stageCount;
  nextStage = firstStage;
  firstStage = this;
  // Without its first list the stage behaves as one that has been shut down: nothing is
  // marked, so nothing is composed or copied, and the rest of the scene goes on.
  try {
    dirty = std::make_unique<DirtyList>();
  } catch (const std::bad_alloc&) {
    dirty.reset();
  }
  scratchDC = CreateCompatibleDC(nullptr);
  scratchDC2 = CreateCompatibleDC(nullptr);
  clipRegion = CreateRectRgn(0, 0, 1, 1);
}

Stage::~Stage() {
  --stageCount;
  if (stageCount == 0 && tickTimer != 0) {
    KillTimer(nullptr, tickTimer);
    tickTimer = 0;
  }
  for (Stage** link = &firstStage; *link != nullptr; link = &(*link)->nextStage) {
    if (*link == this) {
      *link = nextStage;
      break;
    }
  }
  Shutdown();
  composition.Release();
  background.Release();
}

void Stage::Attach(HWND newWindow, HPALETTE newPalette) {
  composition.Release();  // it may be the window's context
  if (windowDC != nullptr) ReleaseDC(window, windowDC);
  window = newWindow;
  palette = newPalette;
  clientRect = RECT{};
  GetClientRect(window, &clientRect);
  clientWidth = clientRect.right;
  clientHeight = clientRect.bottom;
  windowDC = GetDC(window);

  background.Create(windowDC, clientWidth, clientHeight, palette);
  if (background.HasPicture())
    BitBlt(background.dc, 0, 0, clientWidth, clientHeight, windowDC, 0, 0, SRCCOPY);
  // Composing straight into the window's store saves copying every changed pixel once more.
  // Without a background nothing could compose the window's picture again, so the composition
  // is then a buffer of its own, as it is where the window's context shows only part of it.
  if (!background.HasPicture() || composition.Borrow(windowDC, clientWidth, clientHeight, palette) == 0)
    composition.Create(windowDC, clientWidth, clientHeight, palette);
  // Every sprite is still hidden, so this makes the composition a copy of the background;
  // the window's first paint shows it. Composed in the window's store, that copy is already
  // there: the background was just copied from it (a screen's worth of pixels at 4K).
  if (!composition.IsWindow()) ComposeRect(clientRect);
  ClearDirty();
}

void Stage::StartTicking() {
  if (tickTimer == 0) {
    tickTimer = static_cast<std::uint16_t>(SetTimer(nullptr, kTimerId, kTickMilliseconds, OnTick));
    lastTickEnd = timeGetTime();
  }
  running = 1;
}

void CALLBACK Stage::OnTick(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
  inTick = true;
  for (Stage* stage = firstStage; stage != nullptr; stage = stage->nextStage) {
    if (stage->running != 1) continue;
    // A scene with a generator of its own draws from it and leaves the module's as it was.
    std::optional<std::uint32_t>& own = stage->scene.randomState;
    const std::uint32_t shared = crt::RandomState();
    if (own) crt::SetRandomState(*own);
    for (Sprite* sprite = stage->sprites; sprite != nullptr; sprite = sprite->next) sprite->Step();
    stage->Flush();
    if (own) {
      *own = crt::RandomState();
      crt::SetRandomState(shared);
    }
  }
  inTick = false;
  if (tickTimer == 0) return;
  lastTickEnd = timeGetTime();
  DeferTimer(nullptr, tickTimer, lastTickEnd, lastTickEnd + NextTickWait(lastTickEnd));
}

DWORD Stage::NextTickWait(DWORD now) {
  // A tick at which no sprite can act steps nothing and leaves nothing to flush, so the timer
  // skips whole periods until the first one at which something can. The periods count from
  // the end of this tick: on a clock that stands still while a tick runs (the virtual one)
  // every step comes at the very tick it would have come at. On a real one the sprites' clocks
  // read a little apart, and step gates that come due less than a period after the first one
  // wait for the last of them, so that they step together from then on instead of each at a
  // tick of its own. On the virtual clock step gates fall due whole periods apart and never
  // wait for one another.
  DWORD exact = Sprite::kNeverDue, firstGate = Sprite::kNeverDue;
  auto eachSprite = [](auto visit) {
    for (Stage* stage = firstStage; stage != nullptr; stage = stage->nextStage) {
      if (stage->running != 1) continue;
      for (Sprite* sprite = stage->sprites; sprite != nullptr; sprite = sprite->next) visit(*sprite);
    }
  };
  eachSprite([&](const Sprite& s) {
    DWORD& soonest = s.StepMayLag() ? firstGate : exact;
    soonest = std::min(soonest, s.MillisecondsToStep(now));
  });
  DWORD gates = firstGate;
  if (firstGate < exact) {
    eachSprite([&](const Sprite& s) {
      if (!s.StepMayLag()) return;
      const DWORD wait = s.MillisecondsToStep(now);
      if (wait - firstGate < kTickMilliseconds) gates = std::max(gates, wait);
    });
  }
  return std::min(exact, gates);
}

void Stage::WantTick() {
  // Between ticks a sprite was added, told something or a rectangle marked: the next tick
  // comes at its usual time again.
  if (!inTick && tickTimer != 0) DeferTimer(nullptr, tickTimer, lastTickEnd, timeGetTime());
}

std::int16_t Stage::Add(Sprite* sprite) {
  if (sprite == nullptr) return 0;
  sprite->showCount = 0;
  sprite->stage = this;
  sprite->next = nullptr;
  // Through the tail: a cast of many thousand sprites is assembled in one pass.
  if (lastSprite == nullptr) {
    sprites = sprite;
  } else {
    lastSprite->next = sprite;
  }
  lastSprite = sprite;
  // Appended as the sprite was, so each kind's list keeps the stage's order.
  if (sprite->kind > 0 && sprite->kind < kKindLists) kindLists[sprite->kind].push_back(sprite);
  WantTick();
  return 1;
}

void Stage::Remove(Sprite* sprite) {
  if (sprite == nullptr) return;
  Sprite** link = &sprites;
  Sprite* previous = nullptr;
  while (*link != nullptr && *link != sprite) {
    previous = *link;
    link = &previous->next;
  }
  if (*link == nullptr) return;
  *link = sprite->next;
  if (lastSprite == sprite) lastSprite = previous;
  sprite->next = nullptr;
  if (sprite->kind > 0 && sprite->kind < kKindLists) std::erase(kindLists[sprite->kind], sprite);
  if (sprite->showCount > 0) AddDirty(sprite->bounds);
  sprite->stage = nullptr;
  // The stage owns what was added to it; kinds free class-wide things on NotifyRelease.
  if (sprite->deleteOnRemove != 0) delete sprite;
}

void Stage::Broadcast(std::int16_t code, std::int16_t arg, void* data) {
  for (Sprite* sprite = sprites; sprite != nullptr; sprite = sprite->next) sprite->Notify(code, arg, data);
  WantTick();
}

Sprite* Stage::NextSprite(Sprite* after) const {
  return after == nullptr ? sprites : after->next;
}

std::span<Sprite* const> Stage::SpritesOfKind(std::int16_t kind) const {
  if (kind <= 0 || kind >= kKindLists) return {};
  return kindLists[kind];
}

void Stage::AddDirty(RECT area) {
  RECT clipped;
  if (dirty == nullptr || !rects::Clip(area, clientRect, clipped)) return;
  dirty->Add(clipped);
  changed.Mark(clipped);
  WantTick();
}

std::int16_t Stage::MergeDirty() {
  return dirty != nullptr ? dirty->Merge() : 0;
}

void Stage::ClearDirty() {
  if (dirty != nullptr) dirty->Clear();
  changed.Clear();
}

void Stage::Invalidate(const RECT* area) {
  if (area != nullptr) {
    AddDirty(*area);
    return;
  }
  ClearDirty();
  AddDirty(clientRect);
}

void Stage::ComposeRect(RECT area) {
  inRect.clear();
  for (Sprite* s = sprites; s != nullptr; s = s->next) {
    if (s->showCount > 0 && rects::Overlap(s->bounds, area)) inRect.push_back(s);
  }
  Compose(std::span<const RECT>(&area, 1), inRect);
}

bool Stage::ClipTo(std::span<const RECT> pieces) {
  if (pieces.size() == 1) {
    SetRectRgn(clipRegion, pieces[0].left, pieces[0].top, pieces[0].right, pieces[0].bottom);
    return SelectClipRgn(composition.dc, clipRegion) != ERROR;
  }
  regionData.resize(sizeof(RGNDATAHEADER) + pieces.size() * sizeof(RECT));
  RGNDATAHEADER header{sizeof header, RDH_RECTANGLES, static_cast<DWORD>(pieces.size()), 0, RECT{}};
  std::memcpy(regionData.data(), &header, sizeof header);
  std::memcpy(regionData.data() + sizeof header, pieces.data(), pieces.size() * sizeof(RECT));
  HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(regionData.size()),
                                reinterpret_cast<const RGNDATA*>(regionData.data()));
  if (region == nullptr) return false;
  const int kind = SelectClipRgn(composition.dc, region);
  DeleteObject(region);
  return kind != ERROR;
}

void Stage::Compose(std::span<const RECT> pieces, std::span<Sprite* const> candidates) {
  if (!composition.HasPicture() || pieces.empty()) return;
  // One clip region for all the pieces, so that each sprite is drawn by one call however many
  // of them it reaches. Where no region can be made, each piece goes on its own.
  if (!ClipTo(pieces)) {
    for (const RECT& piece : pieces) Compose(std::span<const RECT>(&piece, 1), candidates);
    return;
  }
  RECT box = pieces[0];
  for (const RECT& piece : pieces) box = rects::Union(box, piece);
  if (background.HasPicture()) {
    BitBlt(composition.dc, box.left, box.top, Width(box), Height(box), background.dc, box.left, box.top,
           SRCCOPY);
  }
  for (Sprite* s : candidates) {
    if (pieces.size() > 1 ? !RectVisible(composition.dc, &s->bounds) : !rects::Overlap(s->bounds, pieces[0]))
      continue;
    if (s->drawKind == kDrawCustom) {
      s->DrawCustom(composition.dc, &s->bounds);
    } else if (s->drawKind == kDrawMasked) {
      BlitMasked(composition.dc, s->bounds.left, s->bounds.top, s->width, s->height, s->image, s->mask,
                 static_cast<std::int16_t>(s->bitmapInfo.bmWidth),
                 static_cast<std::int16_t>(s->bitmapInfo.bmHeight), s->frameCount, s->currentFrame, 0, 0,
                 true);
    }
  }
}

void Stage::BlitMasked(HDC dest, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                       HBITMAP image, HBITMAP mask, std::int16_t /*bitmapWidth*/, std::int16_t bitmapHeight,
                       std::int16_t frameCount, std::int16_t frame, std::int16_t sourceX,
                       std::int16_t sourceY, bool direct) {
  if (image == nullptr) return;
  int top = sourceY;
  if (frame > 0 && frameCount > 0) top += frame * (bitmapHeight / frameCount);

  if (mask == nullptr) {
    HGDIOBJ previous = SelectObject(scratchDC, image);
    BitBlt(dest, x, y, w, h, scratchDC, sourceX, top, SRCCOPY);
    SelectObject(scratchDC, previous);
    return;
  }
  if (direct) {
    // (destination AND mask) XOR image: the mask clears the opaque pixels, the image, black
    // wherever it is transparent, fills them. The two raster operations go in one pass.
    HGDIOBJ previous = SelectObject(scratchDC, mask);
    HGDIOBJ previous2 = SelectObject(scratchDC2, image);
    MaskedImageBlt(dest, x, y, w, h, scratchDC, scratchDC2, sourceX, top);
    SelectObject(scratchDC2, previous2);
    SelectObject(scratchDC, previous);
    return;
  }
  HBITMAP temporary = CreateCompatibleBitmap(dest, w, h);
  if (temporary == nullptr) return;
  HGDIOBJ previous = SelectObject(scratchDC, temporary);
  BitBlt(scratchDC, 0, 0, w, h, dest, x, y, SRCCOPY);
  HGDIOBJ previous2 = SelectObject(scratchDC2, mask);
  BitBlt(scratchDC, 0, 0, w, h, scratchDC2, sourceX, top, SRCAND);
  SelectObject(scratchDC2, image);
  BitBlt(scratchDC, 0, 0, w, h, scratchDC2, sourceX, top, SRCINVERT);
  BitBlt(dest, x, y, w, h, scratchDC, 0, 0, SRCCOPY);
  SelectObject(scratchDC2, previous2);
  SelectObject(scratchDC, previous);
  DeleteObject(temporary);
}

void Stage::DrawToDC(HDC dest, std::int16_t x, std::int16_t y, HBITMAP image, HBITMAP mask,
                     std::int16_t frameCount, std::int16_t frame) {
  BITMAP info{};
  if (image == nullptr || GetObject(image, sizeof info, &info) == 0) return;
  const auto w = static_cast<std::int16_t>(info.bmWidth);
  const auto h = static_cast<std::int16_t>(info.bmHeight);
  BlitMasked(dest, x, y, w, h, image, mask, w, h, frameCount, frame, 0, 0, mask == nullptr);
}

void Stage::Flush() {
  if (MergeDirty() == 0) return;
  HPALETTE previousPalette = nullptr;
  if (palette != nullptr) previousPalette = SelectPalette(windowDC, palette, FALSE);
  if (composing != Composing::kWhole) changed.Sort(std::span<const RECT>(dirty->begin(), dirty->end()));
  for (std::size_t index = 0; index < static_cast<std::size_t>(dirty->count()); ++index) {
    const RECT& r = (*dirty)[static_cast<int>(index)];
    inRect.clear();
    unmarked.clear();
    for (Sprite* s = sprites; s != nullptr; s = s->next) {
      if (s->showCount <= 0 || !rects::Overlap(s->bounds, r)) continue;
      inRect.push_back(s);
      if (composing != Composing::kWhole && s->MayDrawUnmarked()) unmarked.push_back(s->bounds);
    }
    pieces.clear();
    if (composing != Composing::kWhole) changed.PiecesOf(index, r, unmarked, pieces);
    // Each piece costs calls and a request to the display of its own: pieces pay only where
    // they leave out a good part of the rectangle (docs/PERFORMANCE.md). A rectangle no mark
    // was filed under is composed whole, as the merge asks.
    long inPieces = 0;
    for (const RECT& piece : pieces) inPieces += long(Width(piece)) * Height(piece);
    if (composing == Composing::kWhole || pieces.empty() ||
        (composing == Composing::kWherePiecesPay &&
         inPieces * kPiecesShare > long(Width(r)) * Height(r) * kWholeShare)) {
      pieces.clear();
      pieces.push_back(r);
    }
    Compose(pieces, inRect);
    for (const RECT& piece : pieces) {
      if (composition.HasPicture() && !composition.IsWindow()) {
        BitBlt(windowDC, piece.left, piece.top, Width(piece), Height(piece), composition.dc, piece.left,
               piece.top, SRCCOPY);
      }
      // A pending paint need not copy this again.
      ValidateRect(window, &piece);
    }
  }
  if (previousPalette != nullptr) SelectPalette(windowDC, previousPalette, FALSE);
  ClearDirty();
}

void Stage::Paint(HDC dc, const RECT& area, bool selectPalette) {
  if (composition.dc == nullptr) return;
  // The window's store is the composition: whatever else drew on the window (or a size change
  // took away) is composed again from the scenery and the sprites. Copying the composition onto
  // the window is then a copy of pixels onto themselves, which the raster layer skips.
  RECT inside;
  if (composition.IsWindow() && rects::Clip(area, clientRect, inside)) ComposeRect(inside);
  HPALETTE previousPalette = nullptr;
  if (selectPalette && palette != nullptr) previousPalette = SelectPalette(dc, palette, FALSE);
  if (composition.HasPicture()) {
    BitBlt(dc, area.left, area.top, Width(area), Height(area), composition.dc, area.left, area.top, SRCCOPY);
  }
  if (previousPalette != nullptr) SelectPalette(dc, previousPalette, FALSE);
}

void Stage::Shutdown() {
  running = 0;
  if (stageCount == 1 && tickTimer != 0) {
    KillTimer(nullptr, tickTimer);
    tickTimer = 0;
  }
  while (sprites != nullptr) {
    Sprite* sprite = sprites;
    while (sprite->showCount > 0) {
      if (--sprite->showCount == 0) AddDirty(sprite->bounds);
    }
    Remove(sprite);
  }
  scene.EndScene();
  if (scratchDC != nullptr) DeleteDC(scratchDC);
  if (scratchDC2 != nullptr) DeleteDC(scratchDC2);
  dirty.reset();
  composition.Release();
  background.Release();
  scratchDC = nullptr;
  scratchDC2 = nullptr;
  if (clipRegion != nullptr) {
    DeleteObject(clipRegion);
    clipRegion = nullptr;
  }
  if (windowDC != nullptr) {
    ReleaseDC(window, windowDC);
    windowDC = nullptr;
  }
}
