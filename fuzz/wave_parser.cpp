// Feeds arbitrary bytes to the WAVE reader and converts whatever it accepts.
#include <cstddef>
#include <cstdint>

#include "platform/sound/sample_conversion.h"
#include "platform/sound/wave_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto wave = platform::sound::ParseWave({data, size});
  if (wave) {
    // Long images would only slow the search down without reaching new code.
    if (wave->samples.size() <= 1 << 16) platform::sound::ConvertSamples(*wave, {});
  }
  return 0;
}
