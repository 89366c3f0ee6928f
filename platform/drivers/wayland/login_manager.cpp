#include "platform/drivers/wayland/login_manager.h"

#include <systemd/sd-bus.h>

namespace platform::wayland {

namespace {

constexpr const char* kService = "org.freedesktop.login1";
// "auto" is the caller's own session, or the user's graphical one for a caller outside any.
constexpr const char* kSession = "/org/freedesktop/login1/session/auto";
// A login manager that does not answer within this time is taken for none.
constexpr std::uint64_t kTimeoutUs = 2'000'000;

struct Bus {
  sd_bus* bus = nullptr;
  Bus() {
    if (sd_bus_open_system(&bus) < 0) bus = nullptr;
    if (bus != nullptr) sd_bus_set_method_call_timeout(bus, kTimeoutUs);
  }
  ~Bus() { sd_bus_flush_close_unref(bus); }
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;
};

bool Call(const char* interface, const char* method, std::string* error) {
  Bus bus;
  if (bus.bus == nullptr) {
    if (error != nullptr) *error = "the system bus cannot be reached";
    return false;
  }
  sd_bus_error failure = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const int result = sd_bus_call_method(bus.bus, kService, kSession, interface, method, &failure, &reply, "");
  if (result < 0 && error != nullptr) {
    *error = failure.message != nullptr ? failure.message : "the login manager did not answer";
  }
  sd_bus_error_free(&failure);
  sd_bus_message_unref(reply);
  return result >= 0;
}

}  // namespace

bool LoginManagerAnswers() {
  return Call("org.freedesktop.DBus.Peer", "Ping", nullptr);
}

bool LockSession(std::string* error) {
  return Call("org.freedesktop.login1.Session", "Lock", error);
}

}  // namespace platform::wayland
