// marbeck-art OUTPUT_DIR: draws every picture of the saver and writes its image and mask
// files, the shared palette, the icon and a contact sheet into OUTPUT_DIR.
#include <cstdio>
#include <memory>
#include <string>

#include "bmp_file.h"
#include "catalogue.h"
#include "contact_sheet.h"
#include "master_palette.h"
#include "validate.h"

namespace {

using namespace art;

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Draws the icon straight to a PNG at any size. The context lives in an inner scope, so it is
// released before the surface is written out.
bool WriteIconPng(const std::string& path, int size) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
  {
    ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    Ink ink(cr.get());
    DrawIcon(ink, size);
  }
  return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Wraps DrawIcon as a one-frame picture without directions, so the icon goes through the same
// Render as the rest. IconColours lists 16 colours, just what 4 bits per pixel can index.
IconImage IconAt(int size) {
  PictureSpec spec{"ICON", false, size,          size,
                   4,      1,     IconColours(), [size](Ink& ink, int) { DrawIcon(ink, size); }};
  return {Render(spec), spec.colours};
}

// Passes ok through, so a call can be wrapped in place. Taking what by reference matters: callers
// pass the same problem string that the wrapped call fills, and it is read only after that call.
bool Check(bool ok, const std::string& what) {
  if (!ok) std::fprintf(stderr, "marbeck-art: %s\n", what.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: marbeck-art OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<PictureSpec> specs = Catalogue();

  std::vector<std::vector<Rgb>> tables;
  for (const PictureSpec& spec : specs) tables.push_back(spec.colours);
  tables.push_back(IconColours());
  std::vector<Rgb> palette;
  std::string problem;
  if (!Check(BuildMasterPalette(tables, palette, problem), problem)) return 1;

  // From here a failed write only clears ok and the run goes on, while a bad spec or bad frames
  // end it at once, leaving earlier files in place.
  bool ok = Check(WriteFile(dir + "/palette.bmp", PaletteFile(palette)), "cannot write the palette");
  std::vector<SheetEntry> sheet;
  for (const PictureSpec& spec : specs) {
    if (!Check(ValidateSpec(spec, problem), problem)) return 1;
    const Indexed left = Render(spec);
    if (!Check(CheckFrames(spec, left, problem), problem)) return 1;
    for (const std::string& pinhole : Pinholes(spec, left)) ok = Check(false, pinhole);
    // Pushed before the loop below, which reads the mirrored picture back through sheet.back().
    sheet.push_back({spec, left, spec.directions ? Mirror(left) : Indexed{}});
    // A picture with directions takes two passes and yields four files; one without takes a single
    // '-' pass using left.
    for (char direction : spec.directions ? std::string("LR") : std::string("-")) {
      const Indexed& picture = direction == 'R' ? sheet.back().right : left;
      const std::string base = dir + "/" + ResourceBase(spec, direction);
      ok &= Check(WriteFile(base + "_image.bmp", DibFile(picture, spec.colours, spec.bitsPerPixel)),
                  "cannot write " + base + "_image.bmp");
      ok &= Check(WriteFile(base + "_mask.bmp", MaskFile(picture)), "cannot write " + base + "_mask.bmp");
    }
  }
  ok &= Check(WriteFile(dir + "/marbeck.ico", IcoFile({IconAt(32), IconAt(16)})), "cannot write the icon");
  ok &= Check(WriteIconPng(dir + "/marbeck_48.png", 48) && WriteIconPng(dir + "/marbeck_128.png", 128),
              "cannot write the icon pictures");
  ok &=
      Check(WriteContactSheet(dir + "/contact_sheet_pictures.png", sheet), "cannot write the contact sheet");
  // Cairo requires every one of its objects to be gone before this call.
  cairo_debug_reset_static_data();
  return ok ? 0 : 1;
}
