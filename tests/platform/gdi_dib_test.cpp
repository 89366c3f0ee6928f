#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi.h"

namespace {

// A packed DIB assembled byte by byte: header, colour table, rows (bottom-up, 4-byte padded).
struct DibBuilder {
  std::vector<std::uint8_t> bytes;
  template <class T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
  }
  void Info(int w, int h, int bits, DWORD clrUsed) {
    Put(BITMAPINFOHEADER{40, w, h, 1, WORD(bits), BI_RGB, 0, 0, 0, clrUsed, 0});
  }
  void Core(int w, int h, int bits) { Put(BITMAPCOREHEADER{12, WORD(w), WORD(h), 1, WORD(bits)}); }
  // Entry i is (i * 10 + 5, i, 255 - i) as red, green, blue.
  void Table(int count, int entrySize) {
    for (int i = 0; i < count; ++i) {
      std::uint8_t e[4] = {std::uint8_t(255 - i), std::uint8_t(i), std::uint8_t(i * 10 + 5), 0};
      bytes.insert(bytes.end(), e, e + entrySize);
    }
  }
  void Row(std::initializer_list<std::uint8_t> row) {
    bytes.insert(bytes.end(), row);
    while (bytes.size() % 4) bytes.push_back(0);  // headers and tables keep the rows aligned here
  }
};

COLORREF Entry(int i) {
  return RGB(i * 10 + 5, i, 255 - i);
}

// Reads the bitmap's pixel through a memory context.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

struct TableCase {
  const char* name;
  bool core;
  int bits;
  DWORD clrUsed;
  int expectedCount, expectedEntrySize;
};

// Rows start right behind the colour table, whose length follows the colour-count rule; the
// 2 x 2 picture reads back with its top row from the last row in memory.
TEST(GdiDib, ColourCountAndRowOffset) {
  const TableCase cases[] = {
      {"4-bit, 6 colours used", false, 4, 6, 6, 4},
      {"8-bit, none said", false, 8, 0, 256, 4},
      {"24-bit", false, 24, 0, 0, 4},
      {"core 4-bit", true, 4, 0, 16, 3},
      {"1-bit, none said", false, 1, 0, 2, 4},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    DibBuilder dib;
    if (c.core)
      dib.Core(2, 2, c.bits);
    else
      dib.Info(2, 2, c.bits, c.clrUsed);
    platform::DibColorTable table = platform::DibColors(dib.bytes.data());
    EXPECT_EQ(table.count, c.expectedCount);
    EXPECT_EQ(table.entrySize, c.expectedEntrySize);
    dib.Table(c.expectedCount, c.expectedEntrySize);
    std::size_t rowsAt = dib.bytes.size();
    COLORREF topLeft, bottomRight;
    switch (c.bits) {
      case 1:
        dib.Row({0x40});  // bottom row: 0 1
        dib.Row({0x80});  // top row: 1 0
        topLeft = Entry(1), bottomRight = Entry(1);
        break;
      case 4:
        dib.Row({0x05});  // bottom row: 0 5
        dib.Row({0x32});  // top row: 3 2
        topLeft = Entry(3), bottomRight = Entry(5);
        break;
      case 8:
        dib.Row({0, 200});
        dib.Row({255, 1});
        topLeft = Entry(255), bottomRight = Entry(200);
        break;
      default:
        dib.Row({1, 2, 3, 4, 5, 6});
        dib.Row({7, 8, 9, 10, 11, 12});
        topLeft = RGB(9, 8, 7), bottomRight = RGB(6, 5, 4);
    }
    ASSERT_EQ(rowsAt, (c.core ? 12u : 40u) + std::size_t(c.expectedCount * c.expectedEntrySize));
    std::vector<std::uint8_t> exact(dib.bytes);  // exactly sized, so any overread shows
    HBITMAP checked = platform::CreateDIBitmapChecked(nullptr, exact.data(), exact.size());
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(exact.data());
    HBITMAP plain = CreateDIBitmap(nullptr, header, CBM_INIT, exact.data() + rowsAt,
                                   reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
    for (HBITMAP b : {checked, plain}) {
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(PixelOf(b, 0, 0), topLeft);
      EXPECT_EQ(PixelOf(b, 1, 1), bottomRight);
      DeleteObject(b);
    }
  }
}

// A 1-bit mask picture (entry 0 white, entry 1 black) into a memory context holding a
// monochrome bitmap comes out monochrome, white where entry 0 is used.
TEST(GdiDib, MaskIntoMonochromeContext) {
  DibBuilder dib;
  dib.Info(3, 1, 1, 0);
  dib.bytes.insert(dib.bytes.end(), {255, 255, 255, 0, 0, 0, 0, 0});
  dib.Row({0x40});  // 0 1 0
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mask = platform::CreateDIBitmapChecked(dc, dib.bytes.data(), dib.bytes.size());
  BITMAP info;
  GetObject(mask, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(PixelOf(mask, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(mask, 1, 0), RGB(0, 0, 0));
  DeleteObject(mask);
  DeleteDC(dc);
}

// Malformed inputs are refused without reading past the data (ASan watches the exact copy).
TEST(GdiDib, MalformedInputsAreRefused) {
  auto base = [] {
    DibBuilder dib;
    dib.Info(4, 2, 4, 2);
    dib.Table(2, 4);
    dib.Row({0x01, 0x10});
    dib.Row({0x11, 0x00});
    return dib.bytes;
  };
  ASSERT_NE(base().size(), 0u);
  struct Case {
    const char* name;
    void (*damage)(std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {"three bytes", [](std::vector<std::uint8_t>& b) { b.resize(3); }},
      {"header cut", [](std::vector<std::uint8_t>& b) { b.resize(30); }},
      {"table cut", [](std::vector<std::uint8_t>& b) { b.resize(44); }},
      {"rows one byte short", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
      {"header size 13", [](std::vector<std::uint8_t>& b) { b[0] = 13; }},
      {"huge header size", [](std::vector<std::uint8_t>& b) { b[3] = 0x7F; }},
      {"width 0", [](std::vector<std::uint8_t>& b) { std::memset(&b[4], 0, 4); }},
      {"height 0", [](std::vector<std::uint8_t>& b) { std::memset(&b[8], 0, 4); }},
      {"width 70000", [](std::vector<std::uint8_t>& b) { LONG w = 70000; std::memcpy(&b[4], &w, 4); }},
      {"height -2^31", [](std::vector<std::uint8_t>& b) { LONG h = INT32_MIN; std::memcpy(&b[8], &h, 4); }},
      {"20000 x 20000", [](std::vector<std::uint8_t>& b) { LONG s = 20000; std::memcpy(&b[4], &s, 4); std::memcpy(&b[8], &s, 4); }},
      {"7 bits per pixel", [](std::vector<std::uint8_t>& b) { b[14] = 7; }},
      {"two planes", [](std::vector<std::uint8_t>& b) { b[12] = 2; }},
      {"run-length coded", [](std::vector<std::uint8_t>& b) { b[16] = BI_RLE4; }},
      {"65535 colours used", [](std::vector<std::uint8_t>& b) { b[32] = 0xFF; b[33] = 0xFF; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> data = base();
    c.damage(data);
    std::vector<std::uint8_t> exact(data);
    EXPECT_EQ(platform::CreateDIBitmapChecked(nullptr, exact.data(), exact.size()), nullptr);
  }
  std::vector<std::uint8_t> good = base();
  HBITMAP b = platform::CreateDIBitmapChecked(nullptr, good.data(), good.size());
  EXPECT_NE(b, nullptr);
  DeleteObject(b);
}

}  // namespace
