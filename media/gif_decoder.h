// The comic strips' GIF decoder: the first image of a GIF file in memory, colours from its
// global colour table, rows in stored order, turned into a packed DIB (BITMAPINFOHEADER,
// colour table, bottom-up rows) of 1, 4 or 8 bits per pixel in one global memory block.
//
// The decoder is one long-lived object holding every table and buffer it works with, so a
// decode allocates nothing but its output. Its owner allocates it as a zero-filled global
// block, locks it and treats the memory as the object (it is trivially constructible for
// exactly that reason), then calls Reset and OpenBuffer:
//
//   HGLOBAL block = GlobalAlloc(GHND, sizeof(GifDecoder));
//   auto* decoder = static_cast<GifDecoder*>(GlobalLock(block));
//   decoder->Reset();
//   if (!decoder->OpenBuffer()) ...
//   ...
//   decoder->CloseBuffer(); GlobalUnlock(block); GlobalFree(block);
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/wintypes.h"

struct GifDecoder {
  static constexpr int kInputBufferSize = 32768;
  // Widest image the row buffer holds; wider images are refused.
  static constexpr int kMaxWidth = 2048;
  static constexpr int kMaxCodes = 4096;

  std::int16_t inputReady;  // 1 once inputBuffer has been allocated
  std::int32_t rowIndex;    // next image row to be stored, 0 = top row
  const BYTE* sourceStart;
  DWORD sourcePosition;  // bytes of the source already moved into inputBuffer
  DWORD sourceLength;
  BYTE colourTable[256][3];  // red, green, blue in file order; entries a file omits keep old values
  BYTE rowBuffer[kMaxWidth];
  BYTE keepMasks[8];  // per pixel position inside a byte: the bits kept when storing the pixel
  BYTE shifts[8];     // per pixel position inside a byte: how far the pixel moves left
  WORD width;
  WORD height;
  std::int16_t colourCount;  // 2, 16 or 256
  std::int16_t stride;       // row length in pixels, rounded so each row is a multiple of 4 bytes
  BYTE* bits;                // first pixel byte of the locked output block
  std::int16_t pixelsPerByte;
  std::int16_t positionMask;
  std::int16_t shift;  // log2 of pixelsPerByte
  std::int16_t rowBytes;
  HGLOBAL inputBlock;  // the block behind inputBuffer
  BYTE* inputBuffer;
  BYTE* inputCursor;
  std::int32_t inputLeft;  // unread bytes in inputBuffer (up to kInputBufferSize)
  std::int16_t codeSize;
  std::int16_t clearCode;
  std::int16_t endCode;
  std::int16_t firstFree;
  std::int16_t maxCode;
  std::int16_t nextFree;
  std::int16_t blockLeft;
  std::int16_t bitsLeft;
  BYTE currentByte;
  BYTE blockBuffer[257];
  BYTE* blockCursor;
  BYTE pixelStack[kMaxCodes];            // the current string when it does not fit in the row
  BYTE suffix[kMaxCodes];                // for each string code: its last pixel
  std::int16_t prefix[kMaxCodes];        // for each string code: the code of the string less its last pixel
  std::int16_t stringLength[kMaxCodes];  // for each string code: its length in pixels

  void Reset();
  BOOL OpenBuffer();
  void CloseBuffer();
  // Decodes `length` bytes at `source`. Returns an unlocked global block holding the packed
  // DIB, or 0 when the data is no GIF this decoder reads or memory runs out.
  HGLOBAL DecodeToDib(const BYTE* source, DWORD length);

  int ReadByte();
  int ReadBytes(int count, BYTE* destination);
  void DecodeImage(int imageWidth);
  int NextCode();
  int ReadSubBlock();
  void WriteRow(int row, const BYTE* buffer, int count);

 private:
  bool FillInput();
  int NextDataByte();
  void SetOutputFormat();
};

static_assert(std::is_trivially_default_constructible_v<GifDecoder> &&
              std::is_trivially_copyable_v<GifDecoder> && std::is_standard_layout_v<GifDecoder>);

// Decodes a GIF in memory into a device bitmap through DibToDeviceBitmap; 0 on failure.
HBITMAP DecodeGifToBitmap(const BYTE* source, DWORD length, HPALETTE palette, GifDecoder* decoder);
