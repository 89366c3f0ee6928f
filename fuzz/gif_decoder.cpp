// Feeds arbitrary bytes to the GIF decoder; a DIB that comes back must be as large as its own
// header says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "media/gif_decoder.h"
#include "platform/kernel.h"

namespace {

// One decoder for the whole run, as the saver keeps one for every strip; reusing it also lets
// the colour table carry over from input to input.
GifDecoder& Decoder() {
  static GifDecoder* decoder = [] {
    auto* d = static_cast<GifDecoder*>(GlobalLock(GlobalAlloc(GHND, sizeof(GifDecoder))));
    if (!d) std::abort();
    d->Reset();
    if (!d->OpenBuffer()) std::abort();
    return d;
  }();
  return *decoder;
}

DWORD Le32(const BYTE* p) {
  DWORD v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HGLOBAL dib = Decoder().DecodeToDib(data, static_cast<DWORD>(size));
  if (!dib) return 0;
  const auto* header = static_cast<const BYTE*>(GlobalLock(dib));
  if (!header || Le32(header) != 40 || GlobalSize(dib) != 40 + 4 * Le32(header + 32) + Le32(header + 20)) {
    std::abort();
  }
  GlobalUnlock(dib);
  GlobalFree(dib);
  return 0;
}
