// Keys pressed on GNOME's compositor through its remote desktop service on the session bus:
// the evdev key codes given are pressed in order and released in reverse, as a chord
// (`e2e_remote_keys 56 62` is Alt+F4). The session lives as long as this process.
#include <systemd/sd-bus.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kService = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kSession = "org.gnome.Mutter.RemoteDesktop.Session";

bool Call(sd_bus* bus, const char* path, const char* interface, const char* method, sd_bus_message** reply,
          const char* types, ...) {
  sd_bus_message* call = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  va_list args;
  va_start(args, types);
  bool ok = sd_bus_message_new_method_call(bus, &call, kService, path, interface, method) >= 0 &&
            sd_bus_message_appendv(call, types, args) >= 0 && sd_bus_call(bus, call, 0, &error, reply) >= 0;
  va_end(args);
  if (!ok) std::fprintf(stderr, "%s failed: %s\n", method, error.message != nullptr ? error.message : "?");
  sd_bus_error_free(&error);
  sd_bus_message_unref(call);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<unsigned> keys;
  for (int i = 1; i < argc; ++i) keys.push_back(static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10)));
  sd_bus* bus = nullptr;
  if (keys.empty() || sd_bus_open_user(&bus) < 0) {
    std::fprintf(stderr, "usage: e2e_remote_keys KEYCODE... (on a session bus)\n");
    return 1;
  }
  sd_bus_message* reply = nullptr;
  const char* session = nullptr;
  if (!Call(bus, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop", "CreateSession", &reply,
            "") ||
      sd_bus_message_read(reply, "o", &session) < 0 || !Call(bus, session, kSession, "Start", nullptr, ""))
    return 1;
  bool ok = true;
  for (unsigned key : keys)
    ok = ok && Call(bus, session, kSession, "NotifyKeyboardKeycode", nullptr, "ub", key, 1);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    ok = Call(bus, session, kSession, "NotifyKeyboardKeycode", nullptr, "ub", *key, 0) && ok;
  Call(bus, session, kSession, "Stop", nullptr, "");
  sd_bus_message_unref(reply);
  sd_bus_unref(bus);
  return ok ? 0 : 1;
}
