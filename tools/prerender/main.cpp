// Renders what the page cannot render itself, with the desktop build's own code: the dialog
// font's glyphs at the sizes of the resolutions the page uses, and the system icons.
// usage: marbeck_prerender OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dialog/system_icon_pictures.h"
#include "platform/prerendered.h"
#include "platform/text/glyph_source.h"

namespace {

// Glyph records and packed bits are gathered in two streams, as one loop fills both but they go
// out as separate arrays. The index is part of each array's name, so every call needs its own.
void WriteFace(std::ostream& out, int index, bool bold, int pixelSize) {
  auto source = platform::text::OpenGlyphSource(bold, pixelSize);
  if (!source) throw std::runtime_error("the dialog font cannot be read");
  std::ostringstream glyphs, bits;
  int count = 0;
  std::size_t offset = 0;
  for (int c = 0x20; c <= 0xFF; ++c) {
    const char32_t code = platform::text::ToUnicode(static_cast<unsigned char>(c));
    platform::text::Glyph g;
    // Codes without a character or a glyph are skipped, so the table may have gaps; count holds
    // how many entries were written.
    if (code == 0 || !source->Render(code, &g)) continue;
    glyphs << "    {" << static_cast<unsigned>(code) << ", " << g.advance << ", " << g.left << ", " << g.top
           << ", " << g.width << ", " << g.rows << ", " << offset << "},\n";
    // One bit a pixel, rows packed one after another.
    std::uint8_t byte = 0;
    std::size_t n = 0;
    for (std::uint8_t v : g.coverage) {
      // The first pixel takes the highest bit, and rows are not padded to whole bytes. A glyph 5
      // wide and 3 high is 15 pixels: pixel 0 shifts by 7, pixel 9 by 6 in the second byte.
      byte = static_cast<std::uint8_t>(byte | ((v != 0) << (7 - n % 8)));
      if (++n % 8 == 0) {
        bits << static_cast<int>(byte) << ",";
        byte = 0;
      }
    }
    // The last part-filled byte is flushed, so the next glyph starts on a byte boundary. Those 15
    // pixels move offset by (15 + 7) / 8 = 2.
    if (n % 8 != 0) bits << static_cast<int>(byte) << ",";
    offset += (n + 7) / 8;
    ++count;
  }
  out << "const GlyphEntry kGlyphs" << index << "[] = {\n" << glyphs.str() << "};\n";
  // The closing 0 keeps the array from being empty when no glyph has pixels.
  out << "const std::uint8_t kBits" << index << "[] = {" << bits.str() << "0};\n";
  out << "const FaceTable kFace" << index << "{" << (bold ? "true" : "false") << ", " << pixelSize << ", "
      << source->Ascent() << ", " << source->Descent() << ", kGlyphs" << index << ", " << count << ", kBits"
      << index << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: marbeck_prerender OUTPUT.cpp\n");
    return 2;
  }
  try {
    // The source is built in memory first, so an exception from a font or icon leaves an existing
    // output file untouched.
    std::ostringstream out;
    out << "// Made by marbeck_prerender; changes here are lost.\n"
           "#include \"platform/prerendered.h\"\n\nnamespace platform::prerendered {\nnamespace {\n\n";
    int faces = 0;
    for (int pixelSize : platform::prerendered::kGlyphPixelSizes) {
      // Regular comes before bold at each size, so the second size gets faces 2 and 3.
      for (bool bold : {false, true}) WriteFace(out, faces++, bold, pixelSize);
    }
    out << "const std::uint32_t kIconPixels[][" << platform::kSystemIconSize * platform::kSystemIconSize
        << "] = {\n";
    for (LPCSTR id : platform::kSystemIcons) {
      out << "    {";
      for (std::uint32_t p : platform::SystemIconPixels(id)) out << p << "u,";
      out << "},\n";
    }
    out << "};\n\n}  // namespace\n\nconst FaceTable* const kFaces[] = {";
    for (int i = 0; i < faces; ++i) out << "&kFace" << i << ", ";
    out << "};\nconst std::size_t kFaceCount = " << faces
        << ";\n\nconst std::uint32_t* IconPixels(std::size_t index) {\n  return kIconPixels[index];\n}\n\n"
           "}  // namespace platform::prerendered\n";
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out.str();
    // Closing flushes the buffer, so the test below also catches a write that fails late.
    file.close();
    if (!file) {
      std::fprintf(stderr, "marbeck_prerender: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marbeck_prerender: %s\n", error.what());
    return 1;
  }
  return 0;
}
