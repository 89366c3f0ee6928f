#include "stage/image_strip.h"

#include "stage/copy_bitmap.h"

void DeleteOwnedPair(std::int16_t mode, HBITMAP image, HBITMAP mask) {
  if (mode != kPrivateCopy && mode != kHandedOver) return;
  if (image != nullptr) DeleteObject(image);
  if (mask != nullptr) DeleteObject(mask);
}

void ImageStrip::Release() {
  DeleteOwnedPair(ownership, image, mask);
  image = nullptr;
  mask = nullptr;
  ownership = kBorrowed;
}

std::int16_t ImageStrip::Assign(HBITMAP newImage, HBITMAP newMask, std::int16_t newFrameCount,
                                std::int16_t newOwnership) {
  Release();
  if (newImage == nullptr) {
    // A handed-over mask without its image would otherwise belong to no one.
    if (newOwnership == kHandedOver && newMask != nullptr) DeleteObject(newMask);
    return 0;
  }
  GetObject(newImage, sizeof bitmapInfo, &bitmapInfo);
  frameCount = newFrameCount;
  ownership = newOwnership;
  if (newOwnership == kPrivateCopy) {
    image = CopyBitmap(newImage);
    mask = newMask != nullptr ? CopyBitmap(newMask) : nullptr;
  } else {
    image = newImage;
    mask = newMask;
  }
  return 1;
}
