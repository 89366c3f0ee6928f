#include "stage/image_strip.h"

#include <cstdlib>

#include "stage/copy_bitmap.h"

namespace {

// The kinds' picture caches are static objects, and the graphics object table is one too,
// constructed on first use. Whichever of them is destroyed first at exit, the hook registered
// when the first strip takes a pair (the table exists by then) runs before both, so the
// bitmaps are deleted while the table still stands. Constant-initialised, so it never goes.
ImageStrip* firstOwner = nullptr;

void ReleaseOwnersAtExit() {
  while (firstOwner != nullptr) firstOwner->Release();
}

}  // namespace

void HeldPair::Release() const {
  if (ownership == kPrivateCopy || ownership == kHandedOver) {
    if (image != nullptr) DeleteObject(image);
    if (mask != nullptr) DeleteObject(mask);
  }
  image = nullptr;
  mask = nullptr;
  ownership = kBorrowed;
}

bool HeldPair::Replace(HBITMAP newImage, HBITMAP newMask, std::int16_t newOwnership, bool take) const {
  Release();
  if (!take) {
    if (newOwnership == kHandedOver) HeldPair{newImage, newMask, newOwnership}.Release();
    return false;
  }
  ownership = newOwnership;
  image = newOwnership == kPrivateCopy ? CopyBitmap(newImage) : newImage;
  mask = newOwnership == kPrivateCopy && newMask != nullptr ? CopyBitmap(newMask) : newMask;
  return true;
}

void ImageStrip::Release() {
  Held().Release();
  frameBoxes.reset();
  LeaveOwners();
}

void ImageStrip::JoinOwners() {
  static const bool registered = std::atexit(ReleaseOwnersAtExit) == 0;
  (void)registered;
  nextOwner_ = firstOwner;
  if (firstOwner != nullptr) firstOwner->previousOwner_ = this;
  firstOwner = this;
}

void ImageStrip::LeaveOwners() {
  if (previousOwner_ == nullptr && firstOwner != this) return;  // not in the list
  if (previousOwner_ != nullptr) {
    previousOwner_->nextOwner_ = nextOwner_;
  } else {
    firstOwner = nextOwner_;
  }
  if (nextOwner_ != nullptr) nextOwner_->previousOwner_ = previousOwner_;
  previousOwner_ = nullptr;
  nextOwner_ = nullptr;
}

std::int16_t ImageStrip::Assign(HBITMAP newImage, HBITMAP newMask, std::int16_t newFrameCount,
                                std::int16_t newOwnership) {
  Release();
  if (!Held().Replace(newImage, newMask, newOwnership, newImage != nullptr)) return 0;
  GetObject(newImage, sizeof bitmapInfo, &bitmapInfo);
  frameCount = newFrameCount;
  if (ownership != kBorrowed) {
    JoinOwners();
    frameBoxes = ComputeFrameBoxes(image, mask, frameCount);
  }
  return 1;
}
