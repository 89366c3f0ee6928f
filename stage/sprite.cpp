#include "stage/sprite.h"

#include "stage/copy_bitmap.h"
#include "stage/dirty_list.h"
#include "stage/stage.h"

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
      stage(nullptr) {}

Sprite::~Sprite() {
  DeleteOwnedPair(ownership, image, mask);
  image = nullptr;
  mask = nullptr;
  ownership = kBorrowed;
  stage = nullptr;
}

LONG Sprite::Notify(std::int16_t /*code*/, std::int16_t /*arg*/, void* /*data*/) {
  return 0;
}

void Sprite::DrawCustom(HDC /*dc*/, RECT* /*bounds*/) {}

void Sprite::MarkBounds() {
  stage->AddDirty(bounds);
}

std::int16_t Sprite::SetImages(HBITMAP newImage, HBITMAP newMask, std::int16_t newFrameCount,
                               std::int16_t newOwnership) {
  const bool hadImage = image != nullptr;
  DeleteOwnedPair(ownership, image, mask);
  image = nullptr;
  mask = nullptr;
  ownership = kBorrowed;
  // A strip without frames cannot be cut into frames; it is refused like a missing picture.
  if (newImage == nullptr || newFrameCount < 1) {
    // Handed-over handles that are not taken would otherwise belong to no one.
    if (newOwnership == kHandedOver) DeleteOwnedPair(newOwnership, newImage, newMask);
    return 0;
  }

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
    currentFrame = static_cast<std::int16_t>(newFrameCount - 1);
  }

  frameCount = newFrameCount;
  ownership = newOwnership;
  if (newOwnership == kPrivateCopy) {
    image = CopyBitmap(newImage);
    mask = newMask != nullptr ? CopyBitmap(newMask) : nullptr;
  } else {
    image = newImage;
    mask = newMask;
  }

  if (sizeChanged) {
    const RECT old = bounds;
    bounds.right = static_cast<std::int16_t>(bounds.left + width);
    bounds.bottom = static_cast<std::int16_t>(bounds.top + height);
    if (showCount > 0 && stage != nullptr) stage->AddDirty(rects::Union(old, bounds));
  }
  drawKind = kDrawMasked;
  return 1;
}

std::int16_t Sprite::UseStrip(const ImageStrip* strip) {
  if (strip == nullptr) return 0;
  return SetImages(strip->image, strip->mask, strip->frameCount, kBorrowed);
}

void Sprite::ClearImages() {
  DeleteOwnedPair(ownership, image, mask);
  image = nullptr;
  mask = nullptr;
  ownership = kBorrowed;
  width = 0;
  height = 0;
  bounds = RECT{};
  showCount = 0;
  frameCount = 0;
  currentFrame = 0;
  drawKind = kDrawNone;
}

std::int16_t Sprite::MoveTo(std::int16_t x, std::int16_t y) {
  if (stage == nullptr || (x == bounds.left && y == bounds.top)) return 0;
  const RECT old = bounds;
  bounds = RECT{x, y, static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(y + height)};
  if (showCount <= 0) return 0;
  // A short move marks one rectangle; a long one two, rather than all that lies between.
  if (rects::Overlap(old, bounds)) {
    stage->AddDirty(rects::Union(old, bounds));
  } else {
    stage->AddDirty(old);
    stage->AddDirty(bounds);
  }
  return 1;
}

void Sprite::SetFrame(std::int16_t n) {
  if (stage == nullptr || n < 0 || n >= frameCount || n == currentFrame) return;
  currentFrame = n;
  if (showCount > 0) MarkBounds();
}

void Sprite::NextFrame() {
  if (stage == nullptr || frameCount < 2) return;
  currentFrame = static_cast<std::int16_t>(currentFrame + 1 >= frameCount ? 0 : currentFrame + 1);
  if (showCount > 0) MarkBounds();
}

void Sprite::Hide() {
  if (stage == nullptr || showCount <= 0) return;
  showCount = 0;
  MarkBounds();
}

void Sprite::Show() {
  if (stage == nullptr || showCount >= 1) return;
  showCount = 1;
  MarkBounds();
}

std::int16_t Sprite::HitTest(std::int16_t x, std::int16_t y) {
  if (stage == nullptr) return 0;
  if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return 0;
  if (mask == nullptr) return 1;
  // The mask's first band serves every frame.
  HDC dc = stage->scratchDC;
  HGDIOBJ previous = SelectObject(dc, mask);
  const COLORREF pixel = GetPixel(dc, x - bounds.left, y - bounds.top);
  SelectObject(dc, previous);
  return pixel == 0 ? 1 : 0;
}

Sprite* Sprite::NextOnStage(Sprite* after) const {
  return stage != nullptr ? stage->NextSprite(after) : nullptr;
}

std::span<Sprite* const> Sprite::KindOnStage(std::int16_t wanted) const {
  if (stage == nullptr) return {};
  return stage->SpritesOfKind(wanted);
}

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
