// GDI services: device contexts, bitmaps, raster operations, stretching, DIBs, palettes, clip
// regions, brushes and the rectangle helpers. Names, layouts and values are the Windows ones.
//
// The display is 32-bit true colour (pixels 0x00RRGGBB in memory); bitmaps are either that
// format or 1-bit monochrome. Handles come from a generation-checked table: a stale or
// foreign handle aborts with a message in debug builds and fails in release builds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

// Raster operations (ternary codes of Windows).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
constexpr int STRETCH_ORSCANS = WHITEONBLACK;
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;

// Background modes (kept for text drawing).
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetDeviceCaps indices and raster capability bits.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;
constexpr int DT_RASDISPLAY = 1;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_STRETCHBLT = 0x0800;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;

// Region kinds (results of region calls).
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

// Colour references naming palette entries.
constexpr COLORREF PALETTEINDEX(WORD index) {
  return 0x01000000u | index;
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Palette entry flags and the only logical palette version.
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;
constexpr WORD PALVERSION = 0x300;

// DIB constants.
constexpr DWORD CBM_INIT = 0x04;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;  // 1-bit rows are padded to 16 bits, 32-bit rows are width * 4
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;  // null: device bitmaps keep their pixels to themselves
};
using LPBITMAP = BITMAP*;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  LONG lbHatch;
};

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];  // palNumEntries entries follow in the same block
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct RGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
};

struct BITMAPINFOHEADER {
  DWORD biSize;  // 40
  LONG biWidth;
  LONG biHeight;  // positive: rows bottom-up
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct BITMAPCOREHEADER {
  DWORD bcSize;  // 12
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct BITMAPCOREINFO {
  BITMAPCOREHEADER bmciHeader;
  RGBTRIPLE bmciColors[1];
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType;  // "BM"
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(BITMAPCOREHEADER) == 12 &&
              sizeof(BITMAPFILEHEADER) == 14);

// Device contexts. A memory context starts with a 1 x 1 monochrome bitmap selected, black text
// colour, white background colour, stretch mode BLACKONWHITE and the default palette.
HDC CreateCompatibleDC(HDC dc);  // NULL: compatible with the screen
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // bitmaps, brushes, regions (a copy); the previous one
BOOL DeleteObject(HGDIOBJ object);             // FALSE for stock objects and objects still selected
HGDIOBJ GetStockObject(int index);
int GetObject(HGDIOBJ object, int size, LPVOID buffer);  // BITMAP, LOGBRUSH, or a palette's entry count
int GetDeviceCaps(HDC dc, int index);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Bitmaps. Only one plane of 1 or 32 bits per pixel; 1-bit rows are padded to 16 bits.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);  // zero size: 1 x 1 monochrome

// Raster operations. Between formats: monochrome 0 becomes the destination's text colour and 1
// its background colour; a colour pixel equal to the source's background colour becomes 1.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
// Not a Windows call: a sprite through its mask, (dest AND mask) XOR image, from (sx, sy) of
// both sources. The pixels are those of BitBlt of the mask with SRCAND followed by BitBlt of
// the image with SRCINVERT; a monochrome mask over a colour destination, with an image of the
// mask's size, goes in one pass over the rows instead of two.
BOOL MaskedImageBlt(HDC dest, int x, int y, int width, int height, HDC mask, HDC image, int sx, int sy);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sourceWidth,
                int sourceHeight, DWORD rop);
BOOL PatBlt(HDC dest, int x, int y, int width, int height, DWORD rop);  // with the selected brush
COLORREF GetPixel(HDC dc, int x, int y);                                // CLR_INVALID outside the clip
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Device-independent bitmaps: 1, 4, 8, 24 and 32 bits per pixel, BI_RGB, info or core header.
// The result has the format of the context's bitmaps (monochrome for a memory context holding
// a monochrome bitmap, as in Windows); colours map to the palette realised in the context.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* colors, UINT usage);

// Palettes over a 256-entry system palette with the 20 static colours.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC dc);  // the number of system palette entries changed
BOOL UnrealizeObject(HGDIOBJ object);
COLORREF GetNearestColor(HDC dc, COLORREF color);
int UpdateColors(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

// Regions and clipping. The context keeps its own copy; NULL removes clipping.
struct RGNDATAHEADER {
  DWORD dwSize;  // of this header
  DWORD iType;   // RDH_RECTANGLES
  DWORD nCount;  // rectangles after the header
  DWORD nRgnSize;
  RECT rcBound;
};
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];  // nCount RECTs
};
struct XFORM {
  float eM11, eM12, eM21, eM22, eDx, eDy;
};
constexpr DWORD RDH_RECTANGLES = 1;
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// A region of the data's rectangles, which must not overlap (else null); no transform is taken.
HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int SelectClipRgn(HDC dc, HRGN region);
int GetClipBox(HDC dc, LPRECT rect);
BOOL RectVisible(HDC dc, const RECT* rect);  // whether any of it lies inside the clip region

// Brushes and filling.
HBRUSH CreateSolidBrush(COLORREF color);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);  // a one-pixel border inside the rectangle
BOOL InvertRect(HDC dc, const RECT* rect);

// Rectangles: right and bottom are exclusive.
BOOL IntersectRect(LPRECT result, const RECT* a, const RECT* b);  // TRUE only for a non-empty overlap
BOOL UnionRect(LPRECT result, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
void SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL IsRectEmpty(const RECT* rect);
void OffsetRect(LPRECT rect, int dx, int dy);
void InflateRect(LPRECT rect, int dx, int dy);
BOOL EqualRect(const RECT* a, const RECT* b);

namespace platform {

// Live objects for leak checks; stock objects are not counted.
enum class GdiKind { Any, DeviceContext, Bitmap, Palette, Region, Brush, Font, Pen };
int GdiObjectCount(GdiKind kind = GdiKind::Any);

// CreateDIBitmap(dc, header, CBM_INIT, rows, header, DIB_RGB_COLORS) of a packed DIB (header,
// colour table, rows) of `size` bytes. Malformed or truncated data, sizes that do not fit and
// absurd dimensions give NULL; nothing outside the data is read.
HBITMAP CreateDIBitmapChecked(HDC dc, const void* packedDib, std::size_t size);

// The number of colour-table entries of a DIB header (40-byte info or 12-byte core header) and
// the size in bytes of one table entry: biClrUsed when non-zero, else from the bit count.
struct DibColorTable {
  int count;
  int entrySize;
};
DibColorTable DibColors(const void* header);

}  // namespace platform
