// GNOME's compositor keeps the session's idle time itself and offers programs no Wayland idle
// protocol; it answers on the session bus instead (org.gnome.Mutter.IdleMonitor), on Wayland
// and on X11 alike. An idle watch fires each time the idle time reaches its interval; a user
// active watch fires once, at the next input, and is asked for again after every idle notice.
#include <systemd/sd-bus.h>

#include <cstring>
#include <memory>

#include "platform/idle/idle_sources.h"

namespace platform::idle {

namespace {

constexpr const char* kService = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";

struct BusUnref {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct SlotUnref {
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
struct MessageUnref {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Bus = std::unique_ptr<sd_bus, BusUnref>;
using Slot = std::unique_ptr<sd_bus_slot, SlotUnref>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

class GnomeIdle final : public IdleSource {
 public:
  explicit GnomeIdle(Bus bus) : bus_(std::move(bus)) {}

  ~GnomeIdle() override {
    // The compositor drops a client's watches when it leaves the bus; asking is only tidy.
    for (std::uint32_t id : {idleWatch_, activeWatch_}) {
      if (id != 0) {
        sd_bus_call_method(bus_.get(), kService, kPath, kInterface, "RemoveWatch", nullptr, nullptr, "u", id);
      }
    }
  }

  bool Start(std::uint32_t seconds, std::string* error) {
    seconds_ = seconds;
    sd_bus_slot* slot = nullptr;
    if (sd_bus_match_signal(bus_.get(), &slot, kService, kPath, kInterface, "WatchFired", OnFired, this) <
        0) {
      *error = "cannot listen to GNOME's idle monitor on the session bus";
      return false;
    }
    fired_.reset(slot);
    slot = nullptr;
    // The monitor's name losing its owner is the compositor going away.
    if (sd_bus_match_signal(bus_.get(), &slot, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "NameOwnerChanged", OnOwnerChanged, this) < 0) {
      *error = "cannot follow GNOME's idle monitor on the session bus";
      return false;
    }
    owner_.reset(slot);
    const std::uint64_t ms = std::uint64_t{seconds} * 1000;
    if (!AddWatch("AddIdleWatch", &idleWatch_, ms, error)) return false;
    return true;
  }

  int Descriptor() const override { return sd_bus_get_fd(bus_.get()); }

  Event Read() override {
    last_ = Event::kNone;
    for (;;) {
      const int processed = sd_bus_process(bus_.get(), nullptr);
      if (processed < 0) return Event::kGone;
      if (processed == 0) break;
    }
    if (last_ == Event::kIdle && activeWatch_ == 0) {
      std::string ignored;
      // Without it the next idle notice still comes; only the state in between is unknown.
      AddWatch("AddUserActiveWatch", &activeWatch_, std::nullopt, &ignored);
    }
    return last_;
  }

  std::string Description() const override {
    return "GNOME's idle monitor on the session bus, after " + std::to_string(seconds_) + " s";
  }

 private:
  bool AddWatch(const char* method, std::uint32_t* id, std::optional<std::uint64_t> ms, std::string* error) {
    sd_bus_error failure = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int result =
        ms ? sd_bus_call_method(bus_.get(), kService, kPath, kInterface, method, &failure, &reply, "t", *ms)
           : sd_bus_call_method(bus_.get(), kService, kPath, kInterface, method, &failure, &reply, "");
    Message owned(reply);
    if (result < 0 || sd_bus_message_read(reply, "u", id) < 0) {
      *error = std::string("GNOME's idle monitor refused ") + method + ": " +
               (failure.message != nullptr ? failure.message : std::strerror(-result));
      sd_bus_error_free(&failure);
      *id = 0;
      return false;
    }
    return true;
  }

  static int OnFired(sd_bus_message* message, void* data, sd_bus_error*) {
    auto* self = static_cast<GnomeIdle*>(data);
    std::uint32_t id = 0;
    if (sd_bus_message_read(message, "u", &id) < 0 || id == 0) return 0;
    if (id == self->idleWatch_) {
      self->last_ = Event::kIdle;
    } else if (id == self->activeWatch_) {
      self->activeWatch_ = 0;  // fires once
      self->last_ = Event::kActive;
    }
    return 0;
  }

  static int OnOwnerChanged(sd_bus_message* message, void* data, sd_bus_error*) {
    const char* name = nullptr;
    const char* before = nullptr;
    const char* after = nullptr;
    if (sd_bus_message_read(message, "sss", &name, &before, &after) < 0) return 0;
    if (std::strcmp(name, kService) == 0 && (after == nullptr || *after == '\0')) {
      static_cast<GnomeIdle*>(data)->last_ = Event::kGone;
    }
    return 0;
  }

  Bus bus_;
  Slot fired_;
  Slot owner_;
  std::uint32_t idleWatch_ = 0;
  std::uint32_t activeWatch_ = 0;
  std::uint32_t seconds_ = 0;
  Event last_ = Event::kNone;
};

}  // namespace

std::unique_ptr<IdleSource> OpenGnomeIdle(std::optional<std::uint32_t> seconds, std::string* error) {
  // sd-bus finds the session bus from DBUS_SESSION_BUS_ADDRESS or XDG_RUNTIME_DIR and never
  // starts one, so a session without a bus leaves no bus daemon behind.
  sd_bus* raw = nullptr;
  if (sd_bus_open_user(&raw) < 0) {
    *error = "no session bus to ask GNOME's idle monitor on";
    return nullptr;
  }
  Bus bus(raw);
  int owned = sd_bus_get_name_creds(bus.get(), kService, 0, nullptr);
  if (owned < 0) {
    *error = "GNOME's idle monitor is not on the session bus";
    return nullptr;
  }
  auto source = std::make_unique<GnomeIdle>(std::move(bus));
  if (!source->Start(seconds.value_or(kDefaultIdleSeconds), error)) return nullptr;
  return source;
}

}  // namespace platform::idle
