/*
 * Checks the readers that turn bitmap and icon bytes in memory into pixels. Mask and Icon each
 * build a small well-formed image whose rows are stored bottom-up. The tests read it as it is, or
 * change it first and expect either another row order or no result. The last test takes the same
 * icon bytes through a registered module and LoadIcon, where the identity of the handle counts as
 * well.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel.h"
#include "platform/kernel/dib_reader.h"
#include "platform/kernel/resource_table.h"

namespace {

using platform::kernel::ReadIconFile;
using platform::kernel::ReadMonochromeDib;

// Little-endian, as DIB and icon fields are stored: 4000 (0x0FA0) becomes A0 0F 00 00. The vector
// is not grown, so at + 4 must stay within its size.
void Put32(std::vector<BYTE>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// A 3 x 2 mask as a BITMAP resource holds it: entry 0 white, entry 1 black, rows bottom-up.
std::vector<BYTE> Mask() {
  // 40 bytes of header, 8 of colours and 8 of rows make 56. Each stored row is padded to 4 bytes
  // and its highest bit is the leftmost pixel.
  std::vector<BYTE> dib = {
      40,   0, 0, 0,                                               // header size
      3,    0, 0, 0,                                               // width
      2,    0, 0, 0,                                               // height: bottom-up
      1,    0,                                                     // planes
      1,    0,                                                     // bits per pixel
      0,    0, 0, 0,                                               // BI_RGB
      0,    0, 0, 0, 0,    0,    0,    0, 0, 0, 0, 0, 2, 0, 0, 0,  // colours used
      0,    0, 0, 0, 0xFF, 0xFF, 0xFF, 0,                          // entry 0 white
      0,    0, 0, 0,                                               // entry 1 black
      0x40, 0, 0, 0,                                               // bottom row: 0 1 0
      0xA0, 0, 0, 0,                                               // top row: 1 0 1
  };
  return dib;
}

// The result pads rows to 2 bytes instead of 4, and the bits right of the width are 0: indices 1 0
// 1 (0xA0) turn into 0 1 0 (0x40), not 0x5F.
TEST(MonochromeDib, RowsTopDownWithWhiteAsOne) {
  auto mono = ReadMonochromeDib(Mask());
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->width, 3);
  EXPECT_EQ(mono->height, 2);
  // top row indices 1 0 1 = black white black; bottom 0 1 0 = white black white
  EXPECT_EQ(mono->rows, (std::vector<BYTE>{0x40, 0, 0xA0, 0}));
}

// Dropping the last of the 56 bytes is refused although it is only row padding. The height
// 0x80000000 has no positive counterpart in 32 bits, so it cannot simply be negated like other
// top-down heights.
TEST(MonochromeDib, MalformedOnesAreRefused) {
  struct {
    const char* label;
    void (*spoil)(std::vector<BYTE>&);
  } cases[] = {
      {"empty", [](std::vector<BYTE>& b) { b.clear(); }},
      {"rows cut short", [](std::vector<BYTE>& b) { b.pop_back(); }},
      {"header cut short", [](std::vector<BYTE>& b) { b.resize(30); }},
      {"unknown header size", [](std::vector<BYTE>& b) { Put32(b, 0, 20); }},
      {"header larger than the data", [](std::vector<BYTE>& b) { Put32(b, 0, 4000); }},
      {"two planes", [](std::vector<BYTE>& b) { b[12] = 2; }},
      {"four bits per pixel", [](std::vector<BYTE>& b) { b[14] = 4; }},
      {"compressed", [](std::vector<BYTE>& b) { b[16] = 1; }},
      {"zero width", [](std::vector<BYTE>& b) { Put32(b, 4, 0); }},
      {"negative width", [](std::vector<BYTE>& b) { Put32(b, 4, 0xFFFFFFFF); }},
      {"zero height", [](std::vector<BYTE>& b) { Put32(b, 8, 0); }},
      {"absurd height", [](std::vector<BYTE>& b) { Put32(b, 8, 0x7FFFFFFF); }},
      {"the most negative height", [](std::vector<BYTE>& b) { Put32(b, 8, 0x80000000); }},
      {"three colours for one bit", [](std::vector<BYTE>& b) { Put32(b, 32, 3); }},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> dib = Mask();
    c.spoil(dib);
    EXPECT_FALSE(ReadMonochromeDib(dib)) << c.label;
  }
}

TEST(MonochromeDib, TopDownAndCoreHeaders) {
  std::vector<BYTE> topDown = Mask();
  // A negative height makes the first stored row the top one, so the stored 0x40 comes out first,
  // as 0xA0.
  Put32(topDown, 8, static_cast<std::uint32_t>(-2));
  EXPECT_EQ(ReadMonochromeDib(topDown)->rows, (std::vector<BYTE>{0xA0, 0, 0x40, 0}));

  // This 12-byte header has 16-bit sizes and 3-byte colours without a filler byte, so the rows
  // start at 12 + 6 = 18.
  std::vector<BYTE> core = {12,   0,    0,    0, 3,    0, 2, 0, 1, 0, 1, 0,  // 3 x 2, one plane, one bit
                            0xFF, 0xFF, 0xFF, 0, 0,    0,                    // white, black
                            0x40, 0,    0,    0, 0xA0, 0, 0, 0};
  EXPECT_EQ(ReadMonochromeDib(core)->rows, (std::vector<BYTE>{0x40, 0, 0xA0, 0}));
}

// An .ico file with one 2 x 2, 4-bit image: red, blue / transparent, green.
std::vector<BYTE> Icon() {
  std::vector<BYTE> file = {0, 0, 1,  0, 1,  0,         // icon file, one image
                            2, 2, 16, 0, 1,  0, 4, 0,   // 2 x 2, 16 colours, 4 bits
                            0, 0, 0,  0, 22, 0, 0, 0};  // size (below), offset 22
  // Header, 16 colours of 4 bytes, two colour rows and two mask rows: 120 bytes, with the colour
  // rows from 104 and the mask rows from 112.
  std::vector<BYTE> dib(40 + 64 + 8 + 8, 0);
  Put32(dib, 0, 40);
  Put32(dib, 4, 2);
  Put32(dib, 8, 4);  // image and mask
  dib[12] = 1;
  dib[14] = 4;
  // A colour is stored as blue, green, red, filler, hence red at offset 2.
  BYTE* table = dib.data() + 40;
  table[1 * 4 + 2] = 0xFF;  // 1 red
  table[2 * 4 + 0] = 0xFF;  // 2 blue
  table[3 * 4 + 1] = 0xFF;  // 3 green
  dib[104] = 0x03;          // bottom row: black (masked), green
  dib[108] = 0x12;          // top row: red, blue
  dib[112] = 0x80;          // mask bottom row: first pixel transparent
  Put32(file, 14, static_cast<std::uint32_t>(dib.size()));
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

// Pixels are 0xAARRGGBB, top row first. The high half of a byte is the left pixel, so 0x12 gives
// red, then blue.
TEST(IconFile, PixelsWithTheMaskAsAlpha) {
  auto image = ReadIconFile(Icon());
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 2);
  ASSERT_EQ(image->height, 2);
  EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF, 0x00000000, 0xFF00FF00}));
}

// The offset 0xFFFFFFF0 plus the size 120 wraps to 104 in 32 bits, which would seem to lie inside
// the 142-byte file; the range check has to hold without wrapping.
TEST(IconFile, BrokenFilesAreRefused) {
  struct {
    const char* label;
    void (*spoil)(std::vector<BYTE>&);
  } cases[] = {
      {"not an icon", [](std::vector<BYTE>& b) { b[2] = 2; }},
      {"no images", [](std::vector<BYTE>& b) { b[4] = 0; }},
      {"directory cut short", [](std::vector<BYTE>& b) { b.resize(12); }},
      {"image past the end", [](std::vector<BYTE>& b) { Put32(b, 18, 0xFFFFFFF0); }},
      {"image cut short", [](std::vector<BYTE>& b) { b.resize(b.size() - 1); }},
      {"odd height", [](std::vector<BYTE>& b) { Put32(b, 22 + 8, 3); }},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> file = Icon();
    c.spoil(file);
    EXPECT_FALSE(ReadIconFile(file)) << c.label;
  }
}

}  // namespace

namespace {

TEST(IconFile, LoadIconKeepsOneIconPerResource) {
  // The entry holds only a pointer and a length into these bytes, so they are static and set up
  // before it.
  static const std::vector<BYTE> file = Icon();
  static const platform::ResourceEntry entries[] = {
      {{nullptr, 14}, {nullptr, 100}, file.data(), file.size()}};
  static const platform::ResourceTable table{entries, 1};
  HINSTANCE module = platform::RegisterModule(table);
  HICON icon = LoadIcon(module, MAKEINTRESOURCE(100));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(module, "#100"), icon);
  platform::IconImage image = platform::GetIconImage(icon);
  ASSERT_EQ(image.width, 2);
  EXPECT_EQ(image.pixels[1], 0xFF0000FFu);
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(101)), nullptr);
  platform::UnregisterModule(module);

  const std::uint32_t question[] = {0xFF000000};
  platform::RegisterSystemIcon(MAKEINTRESOURCE(32514), platform::CreateIconFromPixels(1, 1, question));
  EXPECT_EQ(platform::GetIconImage(LoadIcon(nullptr, MAKEINTRESOURCE(32514))).pixels[0], 0xFF000000u);
}

}  // namespace
