// marbeck_setting_pages man|pane TEMPLATE OUTPUT: the template with its marker line replaced
// by the manual's list of setting options or by the daemon pane's controls.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/setting_pages/pages.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s man|pane TEMPLATE OUTPUT\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  if (what != "man" && what != "pane") {
    std::fprintf(stderr, "%s: unknown page %s\n", argv[0], argv[1]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string page = text.str();
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[2]);
    return 1;
  }
  const bool man = what == "man";
  const std::string marker =
      man ? ".\\\" the settings table's options" : "<!-- the settings table's controls -->";
  if (!ReplaceMarkerLine(page, marker, man ? ManualSettings() : PaneControls())) {
    std::fprintf(stderr, "%s: %s has no line %s\n", argv[0], argv[2], marker.c_str());
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
