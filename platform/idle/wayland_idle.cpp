// A Wayland compositor's idle notification: ext-idle-notify-v1 where it is offered, else the
// older KDE protocol. Either takes the idle time from the client, so the compositor has none
// of its own to offer; its idle inhibitors (a video player's) keep the notice away. A build
// has each protocol whose description it found (MARBECK_HAVE_*, cmake/Dependencies.cmake).
#include <wayland-client.h>

#include <cstring>

#include "platform/idle/idle_sources.h"
#if MARBECK_HAVE_EXT_IDLE_NOTIFY
#include "platform/protocols/ext-idle-notify-v1-client.h"
#endif
#if MARBECK_HAVE_KDE_IDLE
#include "platform/protocols/kde-idle-client.h"
#endif

namespace platform::idle {

namespace {

// Owns the connection and everything bound on it. Start() must succeed before Read() is of use.
// The listeners keep the address of this object, so it must stay where it was created.
class WaylandIdle final : public IdleSource {
 public:
  // Takes over the connection: the destructor closes it, also after a failed Start().
  explicit WaylandIdle(wl_display* display) : display_(display) {}

  // Start() can fail half way, so each object is tested before it is destroyed. What was made last
  // goes first, and the connection last, since every proxy belongs to it.
  ~WaylandIdle() override {
#if MARBECK_HAVE_EXT_IDLE_NOTIFY
    if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
    if (notifier_ != nullptr) ext_idle_notifier_v1_destroy(notifier_);
#endif
#if MARBECK_HAVE_KDE_IDLE
    if (kdeTimeout_ != nullptr) org_kde_kwin_idle_timeout_release(kdeTimeout_);
    if (kdeIdle_ != nullptr) org_kde_kwin_idle_destroy(kdeIdle_);
#endif
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
  }

  // Works in two steps: one round trip collects what the compositor offers, then the notification
  // is asked for through the better protocol found.
  bool Start(std::uint32_t seconds, std::string* error) {
    registry_ = wl_display_get_registry(display_);
    static const wl_registry_listener kListener = {OnGlobal, OnGlobalRemove};
    wl_registry_add_listener(registry_, &kListener, this);
    // OnGlobal runs inside this call for each object the compositor announces, so seat_ and the
    // protocol objects can be judged only after it.
    if (wl_display_roundtrip(display_) < 0) {
      *error = "the Wayland compositor closed the connection";
      return false;
    }
    if (seat_ == nullptr) {
      *error = "the Wayland compositor offers no seat, so there is no input to watch";
      return false;
    }
    seconds_ = seconds;
    // Both protocols count in milliseconds: 600 s becomes 600000.
    [[maybe_unused]] const std::uint32_t ms = seconds * 1000;
#if MARBECK_HAVE_EXT_IDLE_NOTIFY
    if (notifier_ != nullptr) {
      notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, ms, seat_);
      static const ext_idle_notification_v1_listener kNotice = {OnIdle, OnResumed};
      ext_idle_notification_v1_add_listener(notification_, &kNotice, this);
      protocol_ = "ext-idle-notify-v1";
    }
#endif
#if MARBECK_HAVE_KDE_IDLE
    // protocol_ is still empty only when ext-idle-notify-v1 was not taken, so a compositor
    // offering both gets a single notification and each idle period is reported once.
    if (protocol_.empty() && kdeIdle_ != nullptr) {
      kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, ms);
      static const org_kde_kwin_idle_timeout_listener kNotice = {OnKdeIdle, OnKdeResumed};
      org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kNotice, this);
      protocol_ = "the KDE idle protocol";
    }
#endif
    if (protocol_.empty()) {
      *error =
          "the Wayland compositor offers programs no idle notification (neither ext-idle-notify-v1, nor the "
          "KDE idle protocol, nor GNOME's idle monitor on the session bus); start the saver from the "
          "compositor's own idle or power settings, if they can run a command";
      return false;
    }
    // Requests wait in a client-side buffer. Without the flush the compositor would not yet know
    // of the notification, and a caller waiting on Descriptor() could wait in vain.
    wl_display_flush(display_);
    return true;
  }

  int Descriptor() const override {
    return wl_display_get_fd(display_);
  }

  // Call it once Descriptor() is readable, since wl_display_dispatch blocks while there are no
  // events. The callbacks it runs leave their result in last_.
  Event Read() override {
    // Clears the previous answer, so that unrelated events give kNone. If an idle and a resumed
    // notice arrive together, the later one overwrites the first and kActive is returned.
    last_ = Event::kNone;
    if (wl_display_dispatch(display_) < 0) return Event::kGone;
    wl_display_flush(display_);
    return last_;
  }

  std::string Description() const override {
    return "the Wayland compositor (" + protocol_ + "), after " + std::to_string(seconds_) + " s";
  }

 private:
  // Can also run later, from Read(), when the compositor announces something new; pointers already
  // filled are left alone.
  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* self = static_cast<WaylandIdle*>(data);
    // `into` points to the member to fill, and its type supplies the cast. Binding at version 1
    // limits the compositor to the events of that version, which are the ones the listeners here
    // handle.
    const auto bind = [&](const wl_interface* wanted, auto** into) {
      if (*into == nullptr && std::strcmp(interface, wanted->name) == 0) {
        *into =
            static_cast<std::remove_pointer_t<decltype(into)>>(wl_registry_bind(registry, name, wanted, 1));
      }
    };
    bind(&wl_seat_interface, &self->seat_);  // the first seat is the session's
#if MARBECK_HAVE_EXT_IDLE_NOTIFY
    bind(&ext_idle_notifier_v1_interface, &self->notifier_);
#endif
#if MARBECK_HAVE_KDE_IDLE
    bind(&org_kde_kwin_idle_interface, &self->kdeIdle_);
#endif
  }
  // libwayland calls the listener's entry when an object is withdrawn, so it has to exist even
  // though nothing is done.
  static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
#if MARBECK_HAVE_EXT_IDLE_NOTIFY
  // Runs within wl_display_dispatch, on the thread that called Read().
  static void OnIdle(void* data, ext_idle_notification_v1*) {
    static_cast<WaylandIdle*>(data)->last_ = Event::kIdle;
  }
  static void OnResumed(void* data, ext_idle_notification_v1*) {
    static_cast<WaylandIdle*>(data)->last_ = Event::kActive;
  }
#endif
#if MARBECK_HAVE_KDE_IDLE
  static void OnKdeIdle(void* data, org_kde_kwin_idle_timeout*) {
    static_cast<WaylandIdle*>(data)->last_ = Event::kIdle;
  }
  static void OnKdeResumed(void* data, org_kde_kwin_idle_timeout*) {
    static_cast<WaylandIdle*>(data)->last_ = Event::kActive;
  }
#endif

  // Not null: OpenWaylandIdle checks it before constructing the object.
  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
#if MARBECK_HAVE_EXT_IDLE_NOTIFY
  // Stays null when the compositor does not offer the protocol.
  ext_idle_notifier_v1* notifier_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
#endif
#if MARBECK_HAVE_KDE_IDLE
  org_kde_kwin_idle* kdeIdle_ = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
#endif
  // Empty until a notification has been requested; Start() uses it to tell whether one was,
  // Description() to name it.
  std::string protocol_;
  std::uint32_t seconds_ = 0;
  Event last_ = Event::kNone;
};

}  // namespace

// From make_unique on, the source owns the connection, so a failing Start() needs no clean-up
// here: returning null destroys the source, which disconnects.
std::unique_ptr<IdleSource> OpenWaylandIdle(std::optional<std::uint32_t> seconds, std::string* error) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    *error = "cannot connect to the Wayland compositor of WAYLAND_DISPLAY";
    return nullptr;
  }
  auto source = std::make_unique<WaylandIdle>(display);
  if (!source->Start(seconds.value_or(kDefaultIdleSeconds), error)) return nullptr;
  return source;
}

}  // namespace platform::idle
