// Where drawing each frame of a masked strip changes anything: the bounding box, within the
// frame, of the pixels that are opaque in the mask or not black in the image (the mask keeps
// the scenery where it is white and the image, XORed over it, leaves it where it is black).
// A sprite marks that box instead of its whole frame, so a frame with a transparent margin
// costs no recomposing there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi.h"

using FrameBoxes = std::shared_ptr<const std::vector<RECT>>;

// One box per band of frameCount bands of image, relative to the band's top-left corner (empty,
// all zero, where the frame draws nothing). Null when the pixels cannot be read or the pair
// is not a 32-bit image with a 1-bit mask of its size: then every frame counts as its box.
FrameBoxes ComputeFrameBoxes(HBITMAP image, HBITMAP mask, std::int16_t frameCount);
