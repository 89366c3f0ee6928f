// The program's entry. For now it answers --help and --version; the run modes come with the shell.
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kDescription = "SCRNSAVE:Grondel's Marbeck";
constexpr const char* kVersion = "1.04.3.0";

void PrintHelp() {
  std::printf(
      "Usage: marbeck [/s | /c] [options]\n"
      "An underwater cartoon screen saver.\n\n"
      "  /s, -s, s        run the saver full screen\n"
      "  /c, -c, c        open the configuration dialog\n"
      "  --help           show this help\n"
      "  --version        show the module description and version\n");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      PrintHelp();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\nVersion %s\n", kDescription, kVersion);
      return 0;
    }
  }
  PrintHelp();
  return 0;
}
