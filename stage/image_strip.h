// A loaded image/mask pair with its frame count, kept by a sprite kind and lent to its sprites.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "stage/frame_boxes.h"

// Who deletes a pair of bitmaps; shared by sprites and strips.
enum Ownership : std::int16_t {
  kBorrowed = 0,     // someone else's handles, never deleted here
  kPrivateCopy = 1,  // copies made at attach time and deleted here
  kHandedOver = 2,   // the given handles, deleted here
};

// Deletes image and mask when mode owns them.
void DeleteOwnedPair(std::int16_t mode, HBITMAP image, HBITMAP mask);

struct ImageStrip {
  HBITMAP image = nullptr;
  HBITMAP mask = nullptr;
  BITMAP bitmapInfo{};
  std::int16_t frameCount = 0;
  std::int16_t ownership = kBorrowed;
  // Each frame's drawn box, read once from the pictures when the strip owns them (nobody else
  // can draw into them then); null for borrowed pictures, which may change.
  FrameBoxes frameBoxes;

  ImageStrip() = default;
  ImageStrip(const ImageStrip&) = delete;
  ImageStrip& operator=(const ImageStrip&) = delete;
  ~ImageStrip() { Release(); }

  // Replaces the pair; 0 (and the strip left empty) when image is null. A strip that owns its
  // pair releases it at program exit, before the graphics objects go, if it still holds it.
  std::int16_t Assign(HBITMAP image, HBITMAP mask, std::int16_t frameCount, std::int16_t ownership);
  // Drops the pair; bitmapInfo and frameCount keep their values.
  void Release();
  bool Loaded() const { return image != nullptr && frameCount > 0; }

 private:
  // The strips that own a pair, linked through themselves: a strip leaves when it lets go of
  // its pair or is destroyed, so the list never points at a strip that is gone.
  ImageStrip* previousOwner_ = nullptr;
  ImageStrip* nextOwner_ = nullptr;
  void JoinOwners();
  void LeaveOwners();
};
