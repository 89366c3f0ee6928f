#include "media/gif_decoder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi.h"
#include "platform/kernel.h"

namespace {

constexpr int kHeaderSize = 13;
constexpr int kDescriptorSize = 9;
constexpr int kMaxCodeSize = 12;
constexpr int kCodeMasks[kMaxCodeSize + 1] = {0, 1, 3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095};

bool IsDigit(BYTE c) {
  return c >= '0' && c <= '9';
}

// "GIF", two version digits and a letter-like byte: "GIF87a" and "GIF89a" both pass.
bool HasGifSignature(const BYTE* header) {
  return header[0] == 'G' && header[1] == 'I' && header[2] == 'F' && IsDigit(header[3]) &&
         IsDigit(header[4]) && header[5] >= 0x41 && header[5] <= 0x7A;
}

int LittleEndianWord(const BYTE* p) {
  return p[0] | (p[1] << 8);
}

// A zero-filled global block, locked while this object holds it and freed with it unless
// handed over (unlocked) by Release.
class LockedBlock {
 public:
  explicit LockedBlock(DWORD bytes) : handle_(GlobalAlloc(GHND, bytes)) {
    if (handle_) data_ = static_cast<BYTE*>(GlobalLock(handle_));
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  ~LockedBlock() { Free(); }

  BYTE* data() const { return data_; }
  void Free() {
    if (data_) GlobalUnlock(handle_);
    if (handle_) GlobalFree(handle_);
    handle_ = nullptr;
    data_ = nullptr;
  }
  HGLOBAL Release() {
    GlobalUnlock(handle_);
    data_ = nullptr;
    return std::exchange(handle_, nullptr);
  }

 private:
  HGLOBAL handle_;
  BYTE* data_ = nullptr;
};

// Stores k pixels of kPerByte to a byte: each byte keeps the bits of its pixel positions' keep
// masks and takes each pixel shifted into place. The masks are copied in once so that the
// unrolled loop holds them in registers.
template <int kPerByte>
void PackRow(BYTE* out, const BYTE* in, int k, int valueMask, const BYTE* keepMasks, const BYTE* shifts) {
  BYTE keep[kPerByte];
  BYTE shift[kPerByte];
  std::copy_n(keepMasks, kPerByte, keep);
  std::copy_n(shifts, kPerByte, shift);
  auto put = [&](BYTE b, int j, BYTE pixel) {
    return static_cast<BYTE>((b & keep[j]) + ((pixel & valueMask) << shift[j]));
  };
  int x = 0;
  for (; x + kPerByte <= k; x += kPerByte, ++out) {
    BYTE b = *out;
    for (int j = 0; j < kPerByte; ++j) b = put(b, j, in[x + j]);
    *out = b;
  }
  if (x < k) {
    BYTE b = *out;
    for (int j = 0; x + j < k; ++j) b = put(b, j, in[x + j]);
    *out = b;
  }
}

}  // namespace

void GifDecoder::Reset() {
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

BOOL GifDecoder::OpenBuffer() {
  if (inputReady == 1) return TRUE;
  HGLOBAL block = GlobalAlloc(GHND, kInputBufferSize);
  if (!block) return FALSE;
  auto* buffer = static_cast<BYTE*>(GlobalLock(block));
  if (!buffer) {
    GlobalFree(block);
    return FALSE;
  }
  inputBlock = block;
  inputBuffer = buffer;
  inputReady = 1;
  return TRUE;
}

void GifDecoder::CloseBuffer() {
  if (inputBuffer) {
    GlobalUnlock(inputBlock);
    GlobalFree(inputBlock);
  }
  inputBlock = nullptr;
  inputBuffer = nullptr;
  inputCursor = nullptr;
  inputLeft = 0;
  inputReady = 0;
}

bool GifDecoder::FillInput() {
  inputCursor = inputBuffer;
  const DWORD remaining = sourceLength - sourcePosition;
  const DWORD count = std::min<DWORD>(remaining, kInputBufferSize);
  if (count > 0) std::memcpy(inputBuffer, sourceStart + sourcePosition, count);
  sourcePosition += count;
  inputLeft = static_cast<std::int32_t>(count);
  return count > 0;
}

int GifDecoder::ReadByte() {
  if (inputLeft == 0 && !FillInput()) return -1;
  --inputLeft;
  return *inputCursor++;
}

int GifDecoder::ReadBytes(int count, BYTE* destination) {
  for (int done = 0; done < count;) {
    if (inputLeft == 0 && !FillInput()) return -1;
    const int chunk = std::min(count - done, static_cast<int>(inputLeft));
    if (destination) std::memcpy(destination + done, inputCursor, chunk);
    inputCursor += chunk;
    inputLeft -= chunk;
    done += chunk;
  }
  return count;
}

void GifDecoder::SetOutputFormat() {
  switch (colourCount) {
    case 256:
      stride = static_cast<std::int16_t>((width + 3) & ~3);
      pixelsPerByte = 1;
      positionMask = 0;
      shift = 0;
      keepMasks[0] = 0;
      shifts[0] = 0;
      break;
    case 16:
      stride = static_cast<std::int16_t>((width + 7) & ~7);
      pixelsPerByte = 2;
      positionMask = 1;
      shift = 1;
      keepMasks[0] = 0x0F;
      shifts[0] = 4;
      keepMasks[1] = 0xF0;
      shifts[1] = 0;
      break;
    default:  // 2 colours: most significant bit first
      stride = static_cast<std::int16_t>((width + 31) & ~31);
      pixelsPerByte = 8;
      positionMask = 7;
      shift = 3;
      for (int j = 0; j < 8; ++j) {
        keepMasks[j] = static_cast<BYTE>(~(0x80 >> j));
        shifts[j] = static_cast<BYTE>(7 - j);
      }
      break;
  }
  rowBytes = static_cast<std::int16_t>(stride >> shift);
}

HGLOBAL GifDecoder::DecodeToDib(const BYTE* source, DWORD length) {
  if (inputReady == 0) return nullptr;
  rowIndex = 0;
  std::memset(rowBuffer, 0, sizeof(rowBuffer));
  if (!source || length == 0) return nullptr;
  sourceStart = source;
  sourceLength = length;
  sourcePosition = 0;
  inputLeft = 0;

  BYTE header[kHeaderSize];
  for (BYTE& b : header) {
    const int c = ReadByte();
    if (c < 0) return nullptr;
    b = static_cast<BYTE>(c);
  }
  if (!HasGifSignature(header)) return nullptr;
  const BYTE packed = header[10];
  if ((packed & 0x80) == 0) return nullptr;  // no global colour table
  const int tableEntries = 2 << (packed & 7);
  if (ReadBytes(3 * tableEntries, &colourTable[0][0]) < 0) return nullptr;

  for (;;) {
    const int block = ReadByte();
    if (block == 0x2C) break;           // image descriptor
    if (block != 0x21) return nullptr;  // the trailer before any image, garbage or end of data
    ReadByte();                         // extension label: every extension is skipped
    for (int count; (count = ReadByte()) > 0;) ReadBytes(count, nullptr);
  }

  BYTE descriptor[kDescriptorSize];
  if (ReadBytes(kDescriptorSize, descriptor) < 0) return nullptr;
  width = static_cast<WORD>(LittleEndianWord(descriptor + 4));
  height = static_cast<WORD>(LittleEndianWord(descriptor + 6));
  if (width > kMaxWidth) return nullptr;  // the row buffer holds no wider rows

  colourCount = static_cast<std::int16_t>(tableEntries);
  if (tableEntries > 16) {
    colourCount = 256;
  } else if (tableEntries > 2 && tableEntries < 16) {
    colourCount = 16;
  }
  SetOutputFormat();

  // The header and colour table are assembled apart from the pixels, then copied in front of them.
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(BITMAPINFOHEADER);
  info.biWidth = width;
  info.biHeight = height;  // positive: rows bottom-up
  info.biPlanes = 1;
  info.biBitCount = static_cast<WORD>(8 / pixelsPerByte);
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(rowBytes) * height;
  info.biClrUsed = info.biClrImportant = static_cast<DWORD>(colourCount);
  const DWORD headBytes = sizeof(BITMAPINFOHEADER) + colourCount * sizeof(RGBQUAD);
  LockedBlock head(headBytes);
  if (!head.data()) return nullptr;
  std::memcpy(head.data(), &info, sizeof info);
  auto* quads = reinterpret_cast<RGBQUAD*>(head.data() + sizeof info);
  for (int i = 0; i < colourCount; ++i) {
    quads[i].rgbRed = colourTable[i][0];
    quads[i].rgbGreen = colourTable[i][1];
    quads[i].rgbBlue = colourTable[i][2];
  }

  LockedBlock output(headBytes + info.biSizeImage);
  if (!output.data()) return nullptr;
  std::memcpy(output.data(), head.data(), headBytes);
  head.Free();
  bits = output.data() + headBytes;
  DecodeImage(width);
  bits = nullptr;
  return output.Release();
}

// Flattened: the code reader and the row store are inlined into this loop, which runs once per
// code.
[[gnu::flatten]] void GifDecoder::DecodeImage(int imageWidth) {
  const int m = ReadByte();
  if (m < 2 || m > 9) return;  // end of data or a bad minimum code size: the image stays colour 0
  codeSize = static_cast<std::int16_t>(m + 1);
  maxCode = static_cast<std::int16_t>(1 << (m + 1));
  clearCode = static_cast<std::int16_t>(1 << m);
  endCode = static_cast<std::int16_t>(clearCode + 1);
  firstFree = nextFree = static_cast<std::int16_t>(clearCode + 2);
  blockLeft = 0;
  bitsLeft = 0;
  if (imageWidth <= 0 || height == 0) return;  // no row could be stored

  int rowFill = 0;
  auto storeRow = [&] {
    WriteRow(rowIndex, rowBuffer, imageWidth);
    ++rowIndex;
    rowFill = 0;
    return rowIndex < height;  // further rows would be dropped anyway
  };
  // Single-pixel codes (and the clear and end codes) have length 1, so a length is one load.
  std::fill(stringLength, stringLength + firstFree, std::int16_t{1});
  auto lengthOf = [&](int c) { return static_cast<int>(stringLength[c]); };
  int oldCode = 0;
  int firstPixel = 0;
  // The first code of the data, like the first after a clear code, has no previous string to
  // extend, so it makes no table entry.
  bool afterClear = true;
  for (;;) {
    int code = NextCode();
    if (code < 0 || code == endCode) return;
    if (code == clearCode || afterClear) {
      if (code == clearCode) {
        codeSize = static_cast<std::int16_t>(m + 1);
        nextFree = firstFree;
        maxCode = static_cast<std::int16_t>(1 << (m + 1));
        do {
          code = NextCode();
        } while (code == clearCode);
        if (code < 0 || code == endCode) return;
      }
      if (code >= nextFree) code = 0;
      firstPixel = code & 0xFF;
      oldCode = code;
      afterClear = false;
      rowBuffer[rowFill++] = static_cast<BYTE>(firstPixel);
      if (rowFill == imageWidth && !storeRow()) return;
      continue;
    }

    // The string is written last pixel first, straight into the row when it fits there, else
    // onto the pixel stack. Its length comes from the table, so the walk down the prefix chain
    // is bounded even where damaged data has made the chain loop.
    const int inCode = code;
    const int oldLength = lengthOf(oldCode);
    const bool selfReference = code >= nextFree;  // previous string + its own first pixel
    const int length = selfReference ? oldLength + 1 : lengthOf(code);
    if (length > kMaxCodes) return;  // longer than any table makes: damaged data
    BYTE* const out = rowFill + length <= imageWidth ? rowBuffer + rowFill : pixelStack;
    BYTE* p = out + length;
    if (selfReference) {
      *--p = static_cast<BYTE>(firstPixel);
      code = oldCode;
    }
    while (p - out > 1) {
      *--p = suffix[code];
      code = prefix[code];
    }
    *out = static_cast<BYTE>(code);
    firstPixel = *out;
    if (nextFree < maxCode) {
      suffix[nextFree] = static_cast<BYTE>(firstPixel);
      prefix[nextFree] = static_cast<std::int16_t>(oldCode);
      stringLength[nextFree] = static_cast<std::int16_t>(std::min(oldLength + 1, kMaxCodes));
      ++nextFree;
      oldCode = inCode;
    }
    if (nextFree >= maxCode && codeSize < kMaxCodeSize) {
      maxCode = static_cast<std::int16_t>(maxCode * 2);
      ++codeSize;
    }

    if (out != pixelStack) {
      rowFill += length;
      if (rowFill == imageWidth && !storeRow()) return;
      continue;
    }
    for (const BYTE* from = pixelStack; from != pixelStack + length;) {  // the string spans rows
      const int chunk = std::min(static_cast<int>(pixelStack + length - from), imageWidth - rowFill);
      std::memcpy(rowBuffer + rowFill, from, chunk);
      from += chunk;
      rowFill += chunk;
      if (rowFill == imageWidth && !storeRow()) return;
    }
  }
}

int GifDecoder::ReadSubBlock() {
  const int count = ReadByte();
  if (count < 0) return -1;
  if (ReadBytes(count, blockBuffer) < 0) return -1;
  blockLeft = static_cast<std::int16_t>(count);
  blockCursor = blockBuffer;
  return count;
}

// A zero-length sub-block is the terminator of the raster data: codes cannot continue past it,
// so it ends the data like the end of the source does.
int GifDecoder::NextDataByte() {
  if (blockLeft <= 0 && ReadSubBlock() <= 0) return -1;
  --blockLeft;
  return *blockCursor++;
}

int GifDecoder::NextCode() {
  // The untaken high bits of the current byte come first; with none left this is 0.
  int have = bitsLeft;
  int value = currentByte >> (8 - have);
  const int size = codeSize;
  while (have < size) {
    const int b = NextDataByte();
    if (b < 0) return -1;
    currentByte = static_cast<BYTE>(b);
    value |= b << have;
    have += 8;
  }
  bitsLeft = static_cast<std::int16_t>(have - size);
  return value & kCodeMasks[size];
}

void GifDecoder::WriteRow(int row, const BYTE* buffer, int count) {
  if (row < 0 || row >= height) return;
  const int k = std::min(count, static_cast<int>(width));
  const DWORD index = static_cast<DWORD>(height - 1 - row) * static_cast<DWORD>(stride);
  BYTE* out = bits + (index >> shift);
  // Colour counts are powers of two here, so the mask takes the value modulo the count. A row
  // starts at pixel position 0 of its first byte: the stride is a multiple of pixels per byte.
  const int valueMask = colourCount - 1;
  switch (pixelsPerByte) {
    case 1:
      std::memcpy(out, buffer, k);
      break;
    case 2:
      PackRow<2>(out, buffer, k, valueMask, keepMasks, shifts);
      break;
    default:
      PackRow<8>(out, buffer, k, valueMask, keepMasks, shifts);
      break;
  }
}
