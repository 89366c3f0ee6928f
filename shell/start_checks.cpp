/*
 * Checks the profile's ownership and the screenshot's destination before anything starts, and
 * installs a terminate handler that reports exhausted memory. CheckStartup stops at the first
 * problem and puts its reason in `error`, leaving the printing to the caller; the handler prints
 * its own line and ends the process.
 */
#include "shell/start_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "platform/out_of_memory.h"
#include "resources/module_state.h"
#include "settings/shell_strings.h"

namespace {

[[noreturn]] void OnTerminate() {
  try {
    // Rethrowing is how the handler learns the type of the exception that ended the program. Other
    // types, and a terminate without an exception, fall through to abort.
    if (std::current_exception()) std::rethrow_exception(std::current_exception());
  } catch (const platform::OutOfMemory& e) {
    std::fprintf(stderr, "marbeck: out of memory: cannot allocate %s\n", e.what());
    // _Exit runs no exit handlers or static destructors.
    std::_Exit(1);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "marbeck: out of memory: an allocation failed\n");
    std::_Exit(1);
  } catch (...) {
  }
  std::abort();
}

// "a.png" gives ".", "/a.png" gives "/" and "out/a.png" gives "out".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Why the picture could not be written at `path`; empty when it could.
std::string ScreenshotProblem(const std::string& path) {
  const std::string folder = FolderOf(path);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return std::strerror(ENOTDIR);
  // An existing file needs write permission on itself; a new one needs it on the folder.
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return "it is a directory";
    return ::access(path.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
  }
  return ::access(folder.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
}

}  // namespace

void ReportOutOfMemoryAtTheEnd() {
  std::set_terminate(OnTerminate);
}

bool CheckStartup(HINSTANCE instance, const shell::Options& options, std::string* error) {
  moduleInstance = instance;
  loadShellStrings();
  if (!platform::ProfileSafelyOwned(profileFile)) {
    *error = platform::LastProfileError();
    return false;
  }
  // The picture is written when the scene ends: a place that cannot take it is said at once.
  if (options.screenshot.empty()) return true;
  const std::string problem = ScreenshotProblem(options.screenshot);
  if (problem.empty()) return true;
  *error = "cannot write the screenshot " + options.screenshot + ": " + problem;
  return false;
}
