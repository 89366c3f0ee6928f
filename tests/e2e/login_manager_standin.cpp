// A stand-in for the login manager on a private system bus ($DBUS_SYSTEM_BUS_ADDRESS): it owns
// org.freedesktop.login1 and answers Lock on the caller's session ("auto") by printing one
// line, "lock", to standard output; "ready" once the name is owned.
#include <systemd/sd-bus.h>

#include <cstdio>

namespace {

int OnLock(sd_bus_message* message, void*, sd_bus_error*) {
  std::printf("lock\n");
  std::fflush(stdout);
  return sd_bus_reply_method_return(message, "");
}

const sd_bus_vtable kSession[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Lock", "", "", OnLock, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

}  // namespace

int main() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) {
    std::fprintf(stderr, "no system bus\n");
    return 1;
  }
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/login1/session/auto",
                               "org.freedesktop.login1.Session", kSession, nullptr) < 0 ||
      sd_bus_request_name(bus, "org.freedesktop.login1", 0) < 0) {
    std::fprintf(stderr, "cannot serve org.freedesktop.login1\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    const int r = sd_bus_process(bus, nullptr);
    if (r < 0) return 1;
    if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
  }
}
