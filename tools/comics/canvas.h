// A Cairo drawing surface in the strips' four greys, with the hand-lettering font loaded, and
// its conversion to the colour indices of the strips' GIF table.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace comics {

// The strips' colour table, lightest first; the indices are positions in it.
enum Grey : std::uint8_t { kWhite = 0, kLight = 1, kDark = 2, kBlack = 3 };
constexpr std::uint8_t kGreyLevels[4] = {0xFF, 0xBD, 0x52, 0x00};

class Font;

class Canvas {
 public:
  Canvas(int width, int height, const std::string& fontFile);  // a white page
  // A clear page of the same size and lettering that only records where anything is drawn.
  static Canvas CoverageOf(const Canvas& page);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // False when the font could not be loaded; the strips must not be made without it.
  bool fontLoaded() const;
  // Selects the lettering at the given pixel size.
  void UseFont(double size) const;

  // Every pixel snapped to the nearest of the four greys, as indices, rows top to bottom.
  std::vector<std::uint8_t> Indices();
  // 1 for every pixel that anything was drawn on, rows top to bottom.
  std::vector<std::uint8_t> Coverage();

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  Canvas(int width, int height, std::shared_ptr<Font> font, bool coverage);

  std::shared_ptr<Font> font_;
};

void SetGrey(cairo_t* cr, Grey g);

}  // namespace comics
