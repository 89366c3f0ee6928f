/*
 * Keeps a sprite's picture, frame and place, and turns changes to a shown sprite into rectangles
 * that the stage recomposes at its next Flush. Moving, changing frame and showing go through
 * MarkChange, which hands the stage both the area painted before and the one DrawnArea gives now.
 * For that, painted must cover whatever the composition may still show of the sprite, even after a
 * picture was swapped without marking. Placing and showing need a stage, and a first picture
 * leaves the sprite hidden at 0,0, so a working order is picture, Add, MoveTo, Show.
 */
#include "stage/sprite.h"

#include "stage/dirty_list.h"
#include "stage/stage.h"

// deleteOnRemove starts at 1, so Stage::Remove deletes the sprite: one not made with new must
// clear it first.
Sprite::Sprite()
    : width(0),
      height(0),
      bounds{},
      showCount(0),
      frameCount(0),
      currentFrame(0),
      bitmapInfo{},
      image(nullptr),
      mask(nullptr),
      ownership(kBorrowed),
      drawKind(kDrawNothing),
      deleteOnRemove(1),
      kind(0),
      next(nullptr),
      stage(nullptr),
      painted{} {}

Sprite::~Sprite() {
  HeldPair{image, mask, ownership}.Release();
  stage = nullptr;
}

LONG Sprite::Notify(std::int16_t /*code*/, std::int16_t /*arg*/, void* /*data*/) {
  return 0;
}

void Sprite::DrawCustom(HDC /*dc*/, RECT* /*bounds*/) {}

SceneContext& Sprite::Scene() const {
  if (stage != nullptr) return stage->Scene();
  // Made on first use and kept apart from any stage's scene: what is stored here before the sprite
  // is added does not carry over.
  if (ownScene == nullptr) ownScene = std::make_unique<SceneContext>();
  return *ownScene;
}

namespace {

bool Empty(const RECT& r) {
  return r.left >= r.right || r.top >= r.bottom;
}

}  // namespace

// Frame boxes are relative to the frame's corner: a box of 4,2,20,18 on a sprite at 100,50 gives
// 104,52,120,68. An empty box means the frame changes no pixel.
RECT Sprite::DrawnArea() const {
  if (frameBoxes == nullptr || drawKind != kDrawMasked || currentFrame < 0 ||
      static_cast<std::size_t>(currentFrame) >= frameBoxes->size())
    return bounds;
  const RECT& box = (*frameBoxes)[static_cast<std::size_t>(currentFrame)];
  if (Empty(box)) return RECT{};
  return RECT{
      static_cast<std::int16_t>(bounds.left + box.left), static_cast<std::int16_t>(bounds.top + box.top),
      static_cast<std::int16_t>(bounds.left + box.right), static_cast<std::int16_t>(bounds.top + box.bottom)};
}

bool Sprite::MayDrawUnmarked() const {
  return drawKind == kDrawCustom || (drawKind == kDrawMasked && frameBoxes == nullptr) || pictureUnmarked;
}

// Needs a stage, which the callers check. The new place, frame or picture must be set already,
// since DrawnArea reads them. A move from 0 to 5 of a sprite 10 wide marks 0 to 15 at once.
void Sprite::MarkChange() {
  pictureUnmarked = false;
  const RECT before = painted;
  painted = DrawnArea();
  // A short move marks one rectangle; a long one two, rather than all that lies between.
  if (Empty(before) || Empty(painted)) {
    stage->AddDirty(Empty(before) ? painted : before);
  } else if (rects::Overlap(before, painted)) {
    stage->AddDirty(rects::Union(before, painted));
  } else {
    stage->AddDirty(before);
    stage->AddDirty(painted);
  }
}

std::int16_t Sprite::SetImages(HBITMAP newImage, HBITMAP newMask, std::int16_t newFrameCount,
                               std::int16_t newOwnership) {
  // Without boxes DrawnArea falls back to the whole bounds, and MayDrawUnmarked answers true.
  return Attach(newImage, newMask, newFrameCount, newOwnership, nullptr);
}

std::int16_t Sprite::Attach(HBITMAP newImage, HBITMAP newMask, std::int16_t newFrameCount,
                            std::int16_t newOwnership, FrameBoxes boxes) {
  const bool hadImage = image != nullptr;
  // A strip without frames cannot be cut into frames; it is refused like a missing picture.
  if (!HeldPair{image, mask, ownership}.Replace(newImage, newMask, newOwnership,
                                                newImage != nullptr && newFrameCount >= 1))
    return 0;

  GetObject(newImage, sizeof bitmapInfo, &bitmapInfo);
  const auto newWidth = static_cast<std::int16_t>(bitmapInfo.bmWidth);
  const auto newHeight = static_cast<std::int16_t>(bitmapInfo.bmHeight / newFrameCount);
  const bool sizeChanged = hadImage && (newWidth != width || newHeight != height);
  width = newWidth;
  height = newHeight;
  if (!hadImage) {
    bounds = RECT{0, 0, width, height};
    showCount = 0;
    currentFrame = 0;
  } else if (currentFrame >= newFrameCount) {
    // A sprite at frame 5 that takes a strip of 4 frames goes to frame 3, the last one there is.
    currentFrame = static_cast<std::int16_t>(newFrameCount - 1);
  }

  frameCount = newFrameCount;
  drawKind = kDrawMasked;
  frameBoxes = std::move(boxes);
  if (sizeChanged) {
    bounds.right = static_cast<std::int16_t>(bounds.left + width);
    bounds.bottom = static_cast<std::int16_t>(bounds.top + height);
    if (showCount > 0 && stage != nullptr) MarkChange();
  } else if (showCount > 0) {
    // Not marked: the old picture stays on the composition until something marks the sprite,
    // and wherever another change recomposes it the new one shows.
    const RECT now = DrawnArea();
    pictureUnmarked = true;
    if (Empty(painted)) {
      painted = now;
    } else if (!Empty(now)) {
      // The composition may show either picture until the next mark, so painted grows to cover
      // both.
      painted = rects::Union(painted, now);
    }
  }
  return 1;
}

std::int16_t Sprite::UseStrip(const ImageStrip* strip) {
  if (strip == nullptr) return 0;
  return Attach(strip->image, strip->mask, strip->frameCount, kBorrowed, strip->frameBoxes);
}

// Empties painted, the record of what would have to be erased, so call Hide first if a shown
// picture should vanish.
void Sprite::ClearImages() {
  HeldPair{image, mask, ownership}.Release();
  width = 0;
  height = 0;
  bounds = RECT{};
  showCount = 0;
  frameCount = 0;
  currentFrame = 0;
  drawKind = kDrawNone;
  frameBoxes.reset();
  painted = RECT{};
  pictureUnmarked = false;
}

// A hidden sprite moves too, but answers 0 because nothing was marked.
std::int16_t Sprite::MoveTo(std::int16_t x, std::int16_t y) {
  if (stage == nullptr || (x == bounds.left && y == bounds.top)) return 0;
  bounds = RECT{x, y, static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(y + height)};
  if (showCount <= 0) return 0;
  MarkChange();
  return 1;
}

void Sprite::SetFrame(std::int16_t n) {
  if (stage == nullptr || n < 0 || n >= frameCount || n == currentFrame) return;
  currentFrame = n;
  if (showCount > 0) MarkChange();
}

void Sprite::NextFrame() {
  if (stage == nullptr || frameCount < 2) return;
  currentFrame = static_cast<std::int16_t>(currentFrame + 1 >= frameCount ? 0 : currentFrame + 1);
  if (showCount > 0) MarkChange();
}

void Sprite::Hide() {
  if (stage == nullptr || showCount <= 0) return;
  showCount = 0;
  // Marks painted rather than bounds, as that is what the composition may hold.
  stage->AddDirty(painted);
  painted = RECT{};
  pictureUnmarked = false;
}

void Sprite::Show() {
  if (stage == nullptr || showCount >= 1) return;
  showCount = 1;
  // A hidden sprite has nothing left to erase, so only the new area gets marked.
  painted = RECT{};
  MarkChange();
}

// Ignores showCount, so a hidden sprite can be hit as well.
std::int16_t Sprite::HitTest(std::int16_t x, std::int16_t y) {
  if (stage == nullptr) return 0;
  if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return 0;
  if (mask == nullptr) return 1;
  // The mask's first band serves every frame.
  HDC dc = stage->scratchDC;
  HGDIOBJ previous = SelectObject(dc, mask);
  const COLORREF pixel = GetPixel(dc, x - bounds.left, y - bounds.top);
  // The stage draws with this same context, and a bitmap can be selected into only one context at
  // a time, so the mask must come out again.
  SelectObject(dc, previous);
  return pixel == 0 ? 1 : 0;
}

Sprite* Sprite::NextOnStage(Sprite* after) const {
  return stage != nullptr ? stage->NextSprite(after) : nullptr;
}

// The span views the stage's own list: adding or removing a sprite of this kind while walking it
// invalidates it.
std::span<Sprite* const> Sprite::KindOnStage(std::int16_t wanted) const {
  if (stage == nullptr) return {};
  return stage->SpritesOfKind(wanted);
}

// Leaves out untouched when there is no stage, so the caller should initialise it.
void Sprite::GetStageBounds(RECT* out) const {
  if (stage != nullptr && out != nullptr) *out = stage->clientRect;
}

HDC Sprite::GetBackgroundDC() const {
  return stage != nullptr ? stage->background.dc : nullptr;
}

void Sprite::Invalidate(const RECT* area) {
  if (stage != nullptr) stage->Invalidate(area);
}

void Sprite::DrawToDC(HDC dc, std::int16_t x, std::int16_t y, HBITMAP picture, HBITMAP pictureMask,
                      std::int16_t pictureFrames, std::int16_t frame) {
  if (stage != nullptr) stage->DrawToDC(dc, x, y, picture, pictureMask, pictureFrames, frame);
}
