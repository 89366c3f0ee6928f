/*
 * Quiets ALSA through its error handler and steers libdbus through the process environment.
 */
#include "platform/drivers/sdl/library_noise.h"

#include <alsa/asoundlib.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstdlib>
#include <string>

namespace platform::sdl {

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaErrors() {
  snd_lib_error_set_handler(IgnoreAlsaError);
}

void KeepLibdbusFromStartingABus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // An address already set is kept; an empty one counts as unset.
  if (address != nullptr && *address != '\0') return;
  // The bus a systemd user session runs; libdbus looks only where the address says.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat status {};
  if (runtime != nullptr && *runtime == '/') {
    const std::string bus = std::string(runtime) + "/bus";
    // Only an existing socket is named; a plain file at that path does not count.
    if (stat(bus.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
      setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).c_str(), 1);
      return;
    }
  }
  // The overwrite flag matters when the variable exists but is empty.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace platform::sdl
