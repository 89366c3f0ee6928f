// The resource compiler: marbeck_rc --output table.cpp [--depfile table.d] [--search DIR]... script.rc
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/rc/script.h"
#include "tools/rc/script_lexer.h"
#include "tools/rc/table_writer.h"

namespace {

// Closes the stream before testing it, because buffered text may reach the disk only then: a full
// disk shows up as false here instead of passing unnoticed.
bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

int Usage() {
  std::fprintf(stderr,
               "usage: marbeck_rc --output FILE.cpp [--depfile FILE.d] [--search DIR]... SCRIPT.rc\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output, depfile, script;
  std::vector<std::string> search;
  for (int i = 1; i < argc; ++i) {
    // An option given last, without its value, matches none of the three option branches and ends
    // in Usage() through its leading '-'.
    bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--output") == 0 && hasValue) {
      output = argv[++i];
    } else if (std::strcmp(argv[i], "--depfile") == 0 && hasValue) {
      depfile = argv[++i];
    } else if (std::strcmp(argv[i], "--search") == 0 && hasValue) {
      search.emplace_back(argv[++i]);
    } else if (argv[i][0] == '-' || !script.empty()) {
      return Usage();
    } else {
      script = argv[i];
    }
  }
  if (output.empty() || script.empty()) return Usage();
  try {
    rc::Script compiled = rc::CompileScript(script, search);
    if (!WriteText(output, rc::TableSource(compiled))) {
      std::fprintf(stderr, "marbeck_rc: cannot write %s\n", output.c_str());
      return 1;
    }
    // Written only after the table, so a failed table write leaves no new dependency file behind.
    if (!depfile.empty() && !WriteText(depfile, rc::DependencyFile(output, compiled))) {
      std::fprintf(stderr, "marbeck_rc: cannot write %s\n", depfile.c_str());
      return 1;
    }
  } catch (const rc::ScriptError& error) {
    // Printed without the program's name, since these messages already begin with the script they
    // concern.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marbeck_rc: %s\n", error.what());
    return 1;
  }
  return 0;
}
