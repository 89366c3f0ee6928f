// Writes the saver's sound effects as WAVE files into the folder given on the command line.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/sounds/sound_synth.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  for (const sounds::SoundEffect& effect : sounds::Effects()) {
    const auto wave = sounds::WaveFile(sounds::Synthesise(effect.resourceName));
    const std::string path = std::string(argv[1]) + "/" + std::string(effect.fileName);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    if (!file) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
