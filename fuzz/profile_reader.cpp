// Any bytes as a profile file: reading, changing and writing back must never crash, and what
// is written back must read back the same.
#include <cstdlib>
#include <string_view>

#include "platform/kernel/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto document = platform::profile::Document::Parse(bytes);
  for (const std::string& section : document.Sections()) {
    for (const std::string& key : document.Keys(section)) (void)document.Get(section, key);
  }
  if (!document.Sections().empty()) document.DeleteSection(document.Sections().front());
  document.DeleteKey("ScreenSaver", "Password");
  document.Set("Screen Saver.Grondels Marbeck", "Speed", "50");
  std::string written = document.Serialize();
  if (platform::profile::Document::Parse(written).Serialize() != written) std::abort();
  if (document.Get("Screen Saver.Grondels Marbeck", "speed") != "50") std::abort();
  return 0;
}
