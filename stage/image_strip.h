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

// The one way strips and sprites change the pair they hold.
struct HeldPair {
  HBITMAP& image;
  HBITMAP& mask;
  std::int16_t& ownership;

  // Deletes the pair when it is owned; leaves it empty and borrowed.
  void Release() const;
  // Releases the pair and takes the given one as newOwnership says: a private copy is made
  // here. A refused pair (take false) is deleted when it was handed over, as nobody else would.
  // Returns take.
  bool Replace(HBITMAP newImage, HBITMAP newMask, std::int16_t newOwnership, bool take) const;
};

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
  HeldPair Held() { return HeldPair{image, mask, ownership}; }
  void JoinOwners();
  void LeaveOwners();
};
