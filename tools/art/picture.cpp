/*
 * Turns a picture's drawing function into palette indices and an opacity mask. Every frame is
 * drawn in its own band of one enlarged canvas, whose fine pixels then vote for the table colour
 * and opacity of each picture pixel. The flood fill runs last, on the finished mask, because it
 * looks for small gaps that the reduction left inside the figure. Mirroring and resource naming
 * are separate steps on the results.
 */
#include "picture.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

namespace art {

namespace {

constexpr int kFine = 4;  // fine pixels per picture pixel, each way

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Remembers each colour already looked up, so the table is searched once per distinct colour. It
// holds the table by reference, so the table must outlive it. On equal distances the lower index
// wins.
class Nearest {
 public:
  explicit Nearest(const std::vector<Rgb>& table) : table_(table) {}

  int operator()(Rgb c) {
    const std::uint32_t key = c.r << 16 | c.g << 8 | c.b;
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    int best = 0;
    for (size_t i = 1; i < table_.size(); ++i)
      if (ColourDistance(c, table_[i]) < ColourDistance(c, table_[best])) best = static_cast<int>(i);
    cache_.emplace(key, best);
    return best;
  }

 private:
  const std::vector<Rgb>& table_;
  std::unordered_map<std::uint32_t, int> cache_;
};

}  // namespace

std::vector<Pocket> ShutInPockets(const Indexed& picture, int frameTop, int frameHeight) {
  const int w = picture.width;
  const int first = frameTop * w, end = (frameTop + frameHeight) * w;
  // Opaque pixels start out as seen, so the fill stops at them. Indices here are offset by
  // `first`, while pockets hold whole-picture indices.
  std::vector<std::uint8_t> seen(picture.opaque.begin() + first, picture.opaque.begin() + end);
  // Flood fills one pocket from `start`, marking it seen; its pixels are returned.
  auto fill = [&](int start) {
    Pocket pocket;
    if (seen[start - first]) return pocket;
    seen[start - first] = 1;
    pocket.push_back(start);
    // The pocket doubles as the work queue, growing while it is walked.
    for (std::size_t k = 0; k < pocket.size(); ++k) {
      const int i = pocket[k], x = i % w;
      // Four neighbours only, so water touching just at a corner is not connected. -1 stands for a
      // neighbour beyond the row's ends or in another frame.
      for (int n : {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, i - w >= first ? i - w : -1,
                    i + w < end ? i + w : -1}) {
        if (n < 0 || seen[n - first]) continue;
        seen[n - first] = 1;
        pocket.push_back(n);
      }
    }
    return pocket;
  };
  // The sea around the figure: everything reached from the frame's edges.
  for (int x = 0; x < w; ++x) fill(first + x), fill(end - w + x);
  for (int i = first; i < end; i += w) fill(i), fill(i + w - 1);
  std::vector<Pocket> pockets;
  // Must follow the edge fills: whatever is still unseen is shut in.
  for (int i = first; i < end; ++i)
    if (Pocket pocket = fill(i); !pocket.empty()) pockets.push_back(std::move(pocket));
  return pockets;
}

Indexed Render(const PictureSpec& spec) {
  const int frameHeight = spec.height / spec.frames;
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width * kFine, spec.height * kFine),
                     cairo_surface_destroy);
  for (int f = 0; f < spec.frames; ++f) {
    ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), kFine, kFine);
    cairo_translate(cr.get(), 0, f * frameHeight);
    cairo_rectangle(cr.get(), 0, 0, spec.width, frameHeight);
    // Keeps a frame's overhang out of its neighbours in the strip.
    cairo_clip(cr.get());
    Ink ink(cr.get());
    spec.draw(ink, f);
  }
  cairo_surface_flush(surface.get());

  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  Nearest nearest(spec.colours);
  Indexed out;
  out.width = spec.width;
  out.height = spec.height;
  out.index.assign(spec.width * spec.height, 0);
  out.opaque.assign(spec.width * spec.height, 0);
  std::vector<int> votes(spec.colours.size());
  // Kept even for pixels that end up transparent, since closing a pinhole needs it.
  std::vector<std::uint8_t> drawn(out.index.size(), 0);  // the colour of a pixel's covered part
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      std::fill(votes.begin(), votes.end(), 0);
      int covered = 0;
      for (int fy = 0; fy < kFine; ++fy) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + (y * kFine + fy) * stride);
        for (int fx = 0; fx < kFine; ++fx) {
          const std::uint32_t p = row[x * kFine + fx];
          const unsigned a = p >> 24;
          // Also keeps zero alpha out of the division below.
          if (a < 128) continue;
          ++covered;
          // Cairo stores colours multiplied by alpha; this undoes it: 64 at alpha 128 gives 127.
          auto channel = [&](int shift) { return static_cast<std::uint8_t>(((p >> shift) & 255) * 255 / a); };
          ++votes[nearest({channel(16), channel(8), channel(0)})];
        }
      }
      // A tie goes to the lower index, and no votes at all give 0. The index must fit a byte, so a
      // table holds at most 256 colours.
      drawn[y * spec.width + x] =
          static_cast<std::uint8_t>(std::max_element(votes.begin(), votes.end()) - votes.begin());
      // Of 16 fine pixels, 8 make it opaque and 7 do not.
      if (covered * 2 < kFine * kFine) continue;
      out.opaque[y * spec.width + x] = 1;
      out.index[y * spec.width + x] = drawn[y * spec.width + x];
    }
  }
  for (int f = 0; f < spec.frames; ++f)
    for (const Pocket& pocket : ShutInPockets(out, f * frameHeight, frameHeight))
      if (static_cast<int>(pocket.size()) <= kLargestPinhole)
        for (int i : pocket) {
          out.opaque[i] = 1;
          out.index[i] = drawn[i];
        }
  return out;
}

// Reverses each row in place, so the frames keep their order.
Indexed Mirror(const Indexed& picture) {
  Indexed out = picture;
  for (int y = 0; y < picture.height; ++y) {
    auto row = [&](std::vector<std::uint8_t>& v) { return v.begin() + y * picture.width; };
    std::reverse(row(out.index), row(out.index) + picture.width);
    std::reverse(row(out.opaque), row(out.opaque) + picture.width);
  }
  return out;
}

// `direction` counts only for pictures with directions: FISH1 with 'R' gives "fish1r".
std::string ResourceBase(const PictureSpec& spec, char direction) {
  std::string base = spec.stem;
  if (spec.directions) base += direction;
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return base;
}

}  // namespace art
