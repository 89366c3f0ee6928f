// Saver mode run in this process on a fresh headless screen, through the module's entry as the
// program runs it, with a chosen resource table and scene length; what the run left behind is
// measured after it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/resource_table.h"
#include "platform/windows.h"

namespace reliability {

// The module's own resources without those that `drop` picks.
class ModuleWithout {
 public:
  explicit ModuleWithout(const std::function<bool(const platform::ResourceEntry&)>& drop);
  platform::ResourceTable Table() const { return {entries_.data(), entries_.size()}; }
  std::size_t Dropped() const { return dropped_; }

 private:
  std::vector<platform::ResourceEntry> entries_;
  std::size_t dropped_ = 0;
};

// A text resource name equal to `name`, without regard to case.
bool Named(const platform::ResourceEntry& entry, const char* name);
bool OfType(const platform::ResourceEntry& entry, const char* type);

struct SaverRun {
  int exitCode = -1;
  bool windowCreated = false;      // the scene started
  std::vector<std::string> trace;  // the --trace lines of the run
  // What was alive before and after the run.
  int windowsBefore = 0, windowsAfter = 0;
  int gdiBefore = 0, gdiAfter = 0;
  int bitmapsBefore = 0, bitmapsAfter = 0;  // the kinds' picture caches stay until program exit
  int globalBefore = 0, globalAfter = 0;

  int Count(const std::string& event) const;
};

struct SaverRunOptions {
  int width = 640;
  int height = 480;
  DWORD sceneMs = 5000;  // then the scene is closed, as --seconds closes it
  // Run at this virtual time while the saver runs (a message box shown, say); 0 for none.
  DWORD eventAt = 0;
  std::function<void()> event;
};

SaverRun RunSaver(const platform::ResourceTable& module, const SaverRunOptions& options);

// The text of the top-level window that is active now and of each of its children, one line each.
std::string ActiveWindowTexts();

}  // namespace reliability
