// Draws the comic strips and writes comic1.gif ... comic25.gif into the folder given, with a
// contact sheet of all of them (contact_sheet_comics.png) for looking them over. Balloons that break
// the layout rules fail the run, with every fault named, once all the strips are drawn.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/comics/canvas.h"
#include "tools/comics/strip.h"

namespace {

// A failed open leaves the stream in a failed state and the write then does nothing, so the one
// test at the end covers both.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// Five strips a row at half size.
class ContactSheet {
 public:
  static constexpr int kColumns = 5;
  static constexpr double kScale = 0.5;
  ContactSheet()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width(), Height())),
        cr_(cairo_create(surface_)) {
    cairo_set_source_rgb(cr_, 0.3, 0.5, 0.7);
    cairo_paint(cr_);
  }
  ~ContactSheet() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // `number` counts from 1, and `indices` must hold a whole strip, row by row, with every value a
  // valid index into kGreyLevels.
  void Add(int number, const std::vector<std::uint8_t>& indices) {
    cairo_surface_t* strip =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, comics::kStripWidth, comics::kStripHeight);
    auto* data = cairo_image_surface_get_data(strip);
    // Cairo chooses the row length in bytes and may pad it, so rows are found by stride and not by
    // width.
    const int stride = cairo_image_surface_get_stride(strip);
    for (int y = 0; y < comics::kStripHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < comics::kStripWidth; ++x) {
        const std::uint32_t v =
            comics::kGreyLevels[indices[static_cast<std::size_t>(y) * comics::kStripWidth + x]];
        // An RGB24 pixel is one native 32-bit word with red, green and blue in the low 24 bits; a
        // grey of 0x80 becomes 0x808080.
        row[x] = (v << 16) | (v << 8) | v;
      }
    }
    // The pixels were written behind cairo's back, so it must be told before it uses the surface
    // as a source.
    cairo_surface_mark_dirty(strip);
    const int i = number - 1;
    cairo_save(cr_);
    // Strip 7 has i = 6, so column 1 and row 1: with cells of 185 by 235 it goes to x = 8 + 193 =
    // 201, y = 8 + 243 = 251.
    cairo_translate(cr_, kGap + (i % kColumns) * (Cell(comics::kStripWidth) + kGap),
                    kGap + (i / kColumns) * (Cell(comics::kStripHeight) + kGap));
    cairo_scale(cr_, kScale, kScale);
    cairo_set_source_surface(cr_, strip, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(strip);
  }
  bool Write(const std::string& path) {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
  }

 private:
  static constexpr int kGap = 8;
  static int Cell(int size) { return static_cast<int>(size * kScale); }
  static int Width() { return kGap + kColumns * (Cell(comics::kStripWidth) + kGap); }
  // The row count rounds up, so a last row that is only partly filled still gets its space: (25 +
  // 4) / 5 = 5 rows.
  static int Height() {
    return kGap + (comics::kStripCount + kColumns - 1) / kColumns * (Cell(comics::kStripHeight) + kGap);
  }

  // Declared before cr_ because members are initialised in this order and cr_ is created from it.
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR FONT_FILE\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  ContactSheet sheet;
  bool readsWell = true;
  for (int n = 1; n <= comics::kStripCount; ++n) {
    const auto indices = comics::RenderStrip(n, argv[2]);
    if (indices.empty()) {
      std::fprintf(stderr, "%s: cannot draw strip %d (font %s)\n", argv[0], n, argv[2]);
      return 1;
    }
    // This draws the strip a second time to collect its rectangles; faults are only noted here, so
    // the GIF is still written.
    const auto layouts = comics::LayOutStrip(n, argv[2]);
    for (std::size_t panel = 0; panel < layouts.size(); ++panel) {
      for (const std::string& fault : comics::LayoutFaults(layouts[panel])) {
        std::fprintf(stderr, "%s: strip %d, panel %zu: %s\n", argv[0], n, panel + 1, fault.c_str());
        readsWell = false;
      }
    }
    const std::string path = out + "/comic" + std::to_string(n) + ".gif";
    if (!WriteFile(path, comics::StripFile(indices))) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
    sheet.Add(n, indices);
  }
  if (!sheet.Write(out + "/contact_sheet_comics.png")) {
    std::fprintf(stderr, "%s: cannot write the contact sheet\n", argv[0]);
    return 1;
  }
  return readsWell ? 0 : 1;
}
