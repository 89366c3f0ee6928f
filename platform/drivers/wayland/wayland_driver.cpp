/*
 * Shows the screen straight through the Wayland protocol, as one window or as a surface per
 * output, and turns the seat's events into the platform's input. Start connects, binds the
 * globals, picks the guard and makes the views; a view is drawn once its first configure has come,
 * which damages it so that Present fills it. Poll and Wait run ReadEvents, whose listeners mostly
 * record state, then Dispatched, which acts once on the whole batch. Teardown goes from the views
 * to the globals to the connection, because the protocol objects need the connection alive.
 */
#include "platform/drivers/wayland/wayland_driver.h"

#include <SDL2/SDL.h>
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/host.h"
#include "platform/backend/input.h"
#include "platform/backend/monotonic_clock.h"
#include "platform/backend/readable.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/drivers/sdl/sdl_sound_output.h"
#include "platform/drivers/wayland/guard.h"
#include "platform/drivers/wayland/keyboard.h"
#include "platform/drivers/wayland/login_manager.h"
#include "platform/drivers/wayland/wayland_presenter.h"
#include "platform/drivers/wayland/window_frame.h"
#include "platform/drivers/x11/desktop_settings.h"
#include "platform/environment.h"
#include "platform/identity.h"
#include "platform/protocols/ext-session-lock-v1-client.h"
#include "platform/protocols/keyboard-shortcuts-inhibit-unstable-v1-client.h"
#include "platform/protocols/wlr-input-inhibitor-unstable-v1-client.h"
#include "platform/protocols/wlr-layer-shell-unstable-v1-client.h"
#include "platform/protocols/xdg-decoration-unstable-v1-client.h"
#include "platform/protocols/xdg-output-unstable-v1-client.h"
#include "platform/protocols/xdg-shell-client.h"

namespace platform::wayland {

namespace {

// Flushed at once, because Lost ends the process with _Exit, which flushes no stream.
void Say(const std::string& line) {
  const std::string& program = CurrentProgramIdentity().name;
  std::fprintf(stderr, "%s%s%s\n", program.c_str(), program.empty() ? "" : ": ", line.c_str());
  std::fflush(stderr);
}

// Kept behind a unique_ptr in outputs_: the listeners and the views hold its address, so it must
// not move when the vector grows.
struct Output {
  std::uint32_t name = 0;  // the registry's
  wl_output* output = nullptr;
  zxdg_output_v1* xdg = nullptr;
  int x = 0, y = 0, width = 0, height = 0;  // in the compositor's layout
  // Once set, the geometry and mode events of wl_output no longer overwrite the four numbers
  // above.
  bool logical = false;                     // x, y, width, height came from xdg-output
  // Set when wl_output has sent a full description; cleared when the compositor closes the
  // output's layer surface, so that Dispatched does not make a new one straight away.
  bool ready = false;

  ~Output() {
    if (xdg != nullptr) zxdg_output_v1_destroy(xdg);
    if (output != nullptr) wl_output_destroy(output);
  }
};

// A surface that shows the screen's rectangle at (x, y), `width` x `height`, in one of the
// roles below: an ordinary toplevel, a layer surface or a lock surface.
struct View {
  Output* output = nullptr;  // null for the ordinary window
  wl_surface* surface = nullptr;
  xdg_surface* xdgSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  zxdg_toplevel_decoration_v1* decoration = nullptr;
  std::unique_ptr<WindowFrame> frame;  // the title bar of our own, in place of toplevel
  zwlr_layer_surface_v1* layer = nullptr;
  ext_session_lock_surface_v1* lock = nullptr;
  zwp_keyboard_shortcuts_inhibitor_v1* shortcuts = nullptr;
  // Relative to the screen's top left corner. x and y can be negative for an output that appears
  // later and overlaps the screen's left or top edge.
  int x = 0, y = 0, width = 0, height = 0;
  // Until the first configure no buffer may be attached: the shell and lock protocols treat that
  // as an error and end the connection.
  bool configured = false;
  bool activated = false;  // the toplevel's last configure said so
  // Made by the first Present after the configure, when the size is known.
  std::unique_ptr<WaylandPresenter> presenter;

  // The order matters to the compositor: the decoration goes before its toplevel, the toplevel
  // before its xdg_surface, and the role objects before the wl_surface. The presenter and the
  // frame use the surface, so they go first of all.
  ~View() {
    presenter.reset();
    frame.reset();
    if (shortcuts != nullptr) zwp_keyboard_shortcuts_inhibitor_v1_destroy(shortcuts);
    if (decoration != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration);
    if (toplevel != nullptr) xdg_toplevel_destroy(toplevel);
    if (xdgSurface != nullptr) xdg_surface_destroy(xdgSurface);
    if (layer != nullptr) zwlr_layer_surface_v1_destroy(layer);
    if (lock != nullptr) ext_session_lock_surface_v1_destroy(lock);
    if (surface != nullptr) wl_surface_destroy(surface);
  }
};

// The listeners carry `this` as their data, so the driver has to stay at one address from Start
// on; Create holds it in a unique_ptr for that.
class WaylandDriver final : public platform::Driver {
 public:
  ~WaylandDriver() override;
  bool Start(const DriverTarget& target, std::string* error);

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  DWORD Now() override { return MonotonicMilliseconds(); }
  void Started() override { input::PointerUnknown(); }
  void Poll() override {
    ReadEvents(0);
    Dispatched();
  }
  // Sleeps until an event, the caller's timeout or the next key repeat, whichever is first. With
  // 1000 ms asked and a repeat due in 40, it sleeps 40; with kForever and the same repeat, also
  // 40. It can return early, so the caller cannot take a return as the time having passed.
  bool Wait(DWORD timeoutMs) override {
    // The cap keeps a large DWORD from turning into a negative int, which poll would take as no
    // limit.
    int timeout = timeoutMs == kForever ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, 1 << 30));
    const int repeat = keyboard_.UntilRepeat(Now());
    if (repeat >= 0 && (timeout < 0 || repeat < timeout)) timeout = repeat;
    ReadEvents(timeout);
    Dispatched();
    return true;
  }
  bool WaitsOnDescriptors() const override { return true; }
  bool ShowsFrames() const override { return true; }
  void Present(const Surface& screen, std::span<const RECT> rects) override;
  void SetPointerShape(PointerShape shape) override {
    shape_ = shape;
    ApplyPointerShape();
  }
  // A Wayland client cannot move the pointer.
  void WarpCursor(int, int) override {}
  bool ResizeScreen(int width, int height) override;
  sound::SdlSoundOutput& SoundOutput() override { return sound_; }
  // Only notes that the lock may be lifted; the destructor sends the unlock, after the views are
  // gone.
  void ReleaseLock() override { released_ = true; }
  // The desktop's X resources hold its text resolution on Wayland too (for the programs of
  // its compatibility X server).
  int DotsPerInch() const override { return x11::DesktopDotsPerInch(); }
  std::vector<RECT> Monitors() const override;

 private:
  static const wl_registry_listener kRegistryListener;
  static const xdg_wm_base_listener kWmBaseListener;
  static const wl_output_listener kOutputListener;
  static const zxdg_output_v1_listener kXdgOutputListener;
  static const xdg_surface_listener kXdgSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;
  static const zwlr_layer_surface_v1_listener kLayerListener;
  static const ext_session_lock_v1_listener kLockListener;
  static const ext_session_lock_surface_v1_listener kLockSurfaceListener;
  static const wl_seat_listener kSeatListener;
  static const wl_keyboard_listener kKeyboardListener;
  static const wl_pointer_listener kPointerListener;

  void ReadEvents(int timeout);
  [[noreturn]] void Lost();
  void Dispatched();

  void Global(std::uint32_t name, std::string_view interface, std::uint32_t version);
  void GlobalRemoved(std::uint32_t name);
  void WatchOutput(Output* o);
  void LayOut();

  View* NewView(Output* o);
  void RemoveViews(const std::function<bool(const View&)>& which);
  void MakeToplevel(View* v);
  void MakeWindowView();
  static void FixSize(View& v);
  void StartGuard();
  void AddView(Output* o);
  // True without any views, so Start does not wait when there are no outputs.
  bool AllConfigured() const {
    return std::all_of(views_.begin(), views_.end(), [](auto& v) { return v->configured; });
  }
  static void Damage(const View& v) { host::ScreenDamaged(v.x, v.y, v.x + v.width, v.y + v.height); }
  // Null for a surface that is none of the views; the callers take such focus and pointer events
  // as not theirs.
  View* FindView(wl_surface* surface) {
    for (auto& v : views_) {
      if (v->surface == surface) return v.get();
    }
    return nullptr;
  }
  // The compositor gave a full-screen surface its size.
  static void Fit(View* v, int width, int height);
  // A surface may be shown: in full at the next frame.
  static void Show(View* v) {
    // Later configures come here too; the damage then repaints a surface that may have changed its
    // size.
    v->configured = true;
    Damage(*v);
  }
  void ToplevelConfigured(xdg_toplevel* toplevel, int width, int height, const wl_array* states);
  void LockFinished();
  void WatchForHiding();
  void LockThroughLoginManager(const char* what);

  void Capabilities(std::uint32_t capabilities);
  void DropKeyboard();
  void DropPointer();
  void Keymap(std::uint32_t format, int fd, std::uint32_t size);
  void KeyboardEntered(wl_surface* surface);
  void KeyboardLeft(wl_surface* surface);
  void PointerEntered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void Moved(wl_fixed_t x, wl_fixed_t y);
  void Button(std::uint32_t button, bool down);
  void ApplyPointerShape();

  static constexpr DWORD kDoubleClickMs = 500;

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  std::vector<wl_proxy*> globals_;  // the bound globals below but the seat, destroyed together
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  zxdg_output_manager_v1* xdgOutputs_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  zwp_keyboard_shortcuts_inhibit_manager_v1* shortcutsManager_ = nullptr;
  ext_session_lock_manager_v1* lockManager_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  zwlr_input_inhibit_manager_v1* inhibitManager_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* wlKeyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  // Held by pointer, because listeners, the frame's callbacks and pointerView_ keep addresses of
  // views.
  std::vector<std::unique_ptr<View>> views_;

  // Before this is set Start itself watches the outputs and makes the views; afterwards Global and
  // Dispatched do so for those that appear.
  bool started_ = false;
  bool window_ = false;
  int width_ = 0, height_ = 0;
  // Set once by LayOut; outputs that come or go later do not move it.
  int originX_ = 0, originY_ = 0;  // the screen's top left corner in the compositor's layout

  Guard guard_ = Guard::kNone;
  ext_session_lock_v1* lock_ = nullptr;
  // The compositor confirmed the lock. It decides which request may destroy lock_.
  bool locked_ = false;
  bool released_ = false;
  zwlr_input_inhibitor_v1* inhibitor_ = nullptr;
  bool wasActive_ = false;  // focused or activated, at the last look
  bool lockedByLoginManager_ = false;

  Keyboard keyboard_;
  // A count, not a flag: moving from one view to another takes it to 0 and back to 1 within a
  // batch, and Dispatched sees the 1.
  int focusCount_ = 0;  // the program's surfaces that have the keyboard focus
  // What AppActivation was last told, so that it hears of changes only.
  bool reportedFocus_ = false;

  // Null while the pointer is over none of the views. RemoveViews clears it before the view it
  // points at is freed.
  View* pointerView_ = nullptr;
  // The compositor ignores a pointer picture that does not come with the serial of the latest
  // enter.
  std::uint32_t enterSerial_ = 0;
  int pointerX_ = 0, pointerY_ = 0;
  PointerShape shape_ = PointerShape::kArrow;
  wl_cursor_theme* cursorTheme_ = nullptr;
  wl_surface* cursorSurface_ = nullptr;
  // The button code of the last press, or 0 when the next press cannot complete a double click.
  std::uint32_t clickButton_ = 0;
  DWORD clickAt_ = 0;
  int clickX_ = 0, clickY_ = 0;

  std::vector<pollfd> fds_;
  sound::SdlSoundOutput sound_;
};

// Also runs after a Start that failed partway, hence the null checks. The views go first because
// they refer to outputs, the lock and the globals; the connection goes last.
WaylandDriver::~WaylandDriver() {
  views_.clear();
  if (cursorSurface_ != nullptr) wl_surface_destroy(cursorSurface_);
  if (cursorTheme_ != nullptr) wl_cursor_theme_destroy(cursorTheme_);
  DropKeyboard();
  DropPointer();
  if (inhibitor_ != nullptr) zwlr_input_inhibitor_v1_destroy(inhibitor_);
  if (lock_ != nullptr) {
    // Unlocked only once the password was given; otherwise the compositor keeps the session
    // locked after the connection closes, as it should for a saver ended from outside.
    if (!locked_) {
      // The plain destroy is allowed only before the compositor has reported the session locked.
      ext_session_lock_v1_destroy(lock_);
    } else if (released_) {
      // Valid only after the locked event, which is why locked_ is tested before released_.
      ext_session_lock_v1_unlock_and_destroy(lock_);
      // Disconnecting does not send what is still queued. The round trip makes sure that the
      // compositor has handled the unlock first.
      wl_display_roundtrip(display_);
    } else {
      wl_proxy_destroy(reinterpret_cast<wl_proxy*>(lock_));  // ours only: nothing is sent
    }
  }
  outputs_.clear();
  // Frees the client's side without a request; the compositor drops its own side when the
  // connection closes.
  for (wl_proxy* global : globals_) wl_proxy_destroy(global);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

// On false `error` has the reason, and whatever was made so far is left to the destructor.
bool WaylandDriver::Start(const DriverTarget& target, std::string* error) {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    *error = "cannot connect to the Wayland compositor";
    return false;
  }
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // This round trip brings the announcements of the globals, which Global binds as they arrive.
  if (wl_display_roundtrip(display_) < 0) {
    *error = "the Wayland compositor does not answer";
    return false;
  }
  // The layout of outputs announced before the xdg-output manager.
  for (auto& o : outputs_) WatchOutput(o.get());
  // The second brings the first events of the objects just bound: the outputs' places and sizes
  // and the seat's capabilities. LayOut needs the sizes.
  if (wl_display_roundtrip(display_) < 0) {
    *error = "the Wayland compositor does not answer";
    return false;
  }
  // xdg_wm_base is required even where a lock is offered, because LockFinished may have to fall
  // back to ordinary full-screen toplevels.
  if (compositor_ == nullptr || shm_ == nullptr || wmBase_ == nullptr) {
    *error = "the Wayland compositor offers no shared-memory windows (wl_shm, xdg_wm_base)";
    return false;
  }
  if (seat_ == nullptr) Say("the compositor offers no seat: the saver gets no keyboard or pointer input");
  window_ = target.window;
  if (window_) {
    width_ = target.width > 0 ? target.width : 1024;
    height_ = target.height > 0 ? target.height : 768;
    MakeWindowView();
  } else {
    Offers offers{.sessionLock = lockManager_ != nullptr,
                  .layerShell = layerShell_ != nullptr,
                  .inputInhibitor = inhibitManager_ != nullptr};
    guard_ = FindGuard(target.protect, offers);
    if (guard_ != Guard::kNone) Say(GuardLine(guard_));
    // The order counts: NewView subtracts the origin that LayOut finds, and AddView makes its lock
    // surfaces from the lock that StartGuard takes.
    LayOut();
    StartGuard();
    for (auto& o : outputs_) AddView(o.get());
  }
  started_ = true;
  // Every surface's first configure, so that the first frame has somewhere to go.
  for (int i = 0; i < 10 && !AllConfigured(); ++i) {
    // Ten round trips at most, so a compositor that holds a configure back cannot block the start.
    // Such a view is skipped by Present and drawn once its configure arrives.
    if (wl_display_roundtrip(display_) < 0) Lost();
  }
  return true;
}

// Each view gets the whole screen and the same rectangles; its presenter was given the view's
// place and size, and so knows which part to show.
void WaylandDriver::Present(const Surface& screen, std::span<const RECT> rects) {
  for (auto& v : views_) {
    if (!v->configured) continue;
    if (!v->presenter) {
      v->presenter = WaylandPresenter::Create(display_, v->surface, v->x, v->y, v->width, v->height);
      // Nothing is shown on this view now; the next Present tries to make the presenter again.
      if (!v->presenter) continue;
    }
    // The rectangles did not all reach the view, and the next call would not name them again.
    // Damaging the whole view brings them back with a later frame.
    if (!v->presenter->Present(screen, rects)) Damage(*v);
  }
}

// Only the ordinary window can change size; its view is the only one, so front() is it. Full
// screen answers false, as the outputs set the size there.
bool WaylandDriver::ResizeScreen(int width, int height) {
  if (!window_ || views_.empty()) return false;
  View& v = *views_.front();
  width_ = v.width = width;
  height_ = v.height = height;
  // With a frame there is no toplevel of our own, so FixSize must not be reached.
  if (v.frame) {
    v.frame->Resize(width, height);
  } else {
    FixSize(v);
  }
  if (v.presenter) v.presenter->Resized(width, height);
  // The smallest and largest size are pending state that takes effect with a commit.
  wl_surface_commit(v.surface);
  return true;
}

// Each output's surface, on the full screen where there are several.
std::vector<RECT> WaylandDriver::Monitors() const {
  std::vector<RECT> found;
  if (window_) return found;
  for (const auto& v : views_) {
    const auto at = [](int value) { return static_cast<std::int16_t>(value); };
    // Clipped to the screen: a view at x -200 and 1000 wide gives left 0 and right 800. A view
    // clipped to nothing is left out below.
    const RECT r{at(std::max(v->x, 0)), at(std::max(v->y, 0)), at(std::min(v->x + v->width, width_)),
                 at(std::min(v->y + v->height, height_))};
    if (v->output != nullptr && r.right > r.left && r.bottom > r.top) found.push_back(r);
  }
  // A single output is the whole screen, so the list is left empty, as it is for the ordinary
  // window.
  if (found.size() < 2) found.clear();
  return found;
}

// --- the connection ---

// Reads what the compositor sent, waiting up to `timeout` ms (-1: no limit) for it, the sound
// device's wake-up or a watched descriptor.
void WaylandDriver::ReadEvents(int timeout) {
  // Preparing fails while events are still queued. They are dispatched first, and then the poll
  // below must not sleep, since the caller has something to react to. Once it succeeds, it has to
  // be matched by a read or a cancel on each path.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) Lost();
    timeout = 0;  // events were waiting
  }
  // Requests must leave before the sleep, or both sides could wait for each other. EAGAIN means
  // that the socket is full: the rest stays queued for a later flush.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    Lost();
  }
  // The code after the poll relies on this order: 0 the connection, 1 the sound, 2 the frame when
  // it has a descriptor, and from `watched` on those of readable.
  fds_.clear();
  fds_.push_back(pollfd{wl_display_get_fd(display_), POLLIN, 0});
  fds_.push_back(pollfd{sound_.WakeDescriptor(), POLLIN, 0});
  WindowFrame* frame = window_ && !views_.empty() ? views_.front()->frame.get() : nullptr;
  const int frameFd = frame != nullptr ? frame->Descriptor() : -1;
  if (frameFd >= 0) fds_.push_back(pollfd{frameFd, POLLIN, 0});
  const std::size_t watched = fds_.size();
  readable::Append(&fds_);
  const int n = poll(fds_.data(), fds_.size(), timeout);
  // Readable is tested before hang-up, so that a last protocol error still in the socket is read
  // and Lost can name it.
  if (n > 0 && (fds_[0].revents & POLLIN) != 0) {
    if (wl_display_read_events(display_) < 0) Lost();
  } else {
    // Also the way out when poll timed out or was interrupted by a signal; the announced read has
    // to be withdrawn.
    wl_display_cancel_read(display_);
    if (n > 0 && (fds_[0].revents & (POLLERR | POLLHUP)) != 0) Lost();
  }
  // Reading only queued the events; the listeners run here.
  if (wl_display_dispatch_pending(display_) < 0) Lost();
  // After a timeout or a failed poll no descriptor has anything to handle.
  if (n <= 0) return;
  if (fds_[1].revents != 0) sound_.DrainWake();
  if (frameFd >= 0 && fds_[2].revents != 0) frame->Dispatch();
  readable::MarkReady(fds_, watched);
}

// The compositor went away or ended the connection: nothing can be shown or asked any more,
// and the window system's teardown would only meet a dead connection.
void WaylandDriver::Lost() {
  // EPROTO means that the compositor rejected a request; other errors are those of the connection
  // itself. The interface can be null, hence the fallback words.
  if (wl_display_get_error(display_) == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
    Say("the Wayland compositor ended the connection: protocol error " + std::to_string(code) + " on " +
        (interface != nullptr ? interface->name : "the display"));
  } else {
    Say("the connection to the Wayland compositor was lost");
  }
  std::_Exit(1);
}

// After events were handled: what they changed, once for the whole batch (the focus moving
// between two of the program's surfaces is no change at all).
void WaylandDriver::Dispatched() {
  // Comes after the batch, so that a release which arrived meanwhile stops the key before it would
  // repeat once more. It does nothing while no repeat is due.
  keyboard_.Repeat(Now());
  const bool focused = focusCount_ > 0;
  if (focused != reportedFocus_) {
    reportedFocus_ = focused;
    input::AppActivation(focused);
  }
  // Gives a surface to outputs that appeared after the start, once their size is known. AddView
  // ignores those that have one, so running this after each batch is harmless.
  if (started_ && !window_) {
    for (auto& o : outputs_) {
      if (o->ready && o->width > 0 && o->height > 0) AddView(o.get());
    }
  }
  if (guard_ == Guard::kLoginManager) WatchForHiding();
  sound_.CloseIfIdle();
}

// --- the registry ---

template <typename T>
bool Keep(T** slot, wl_registry* registry, std::uint32_t name, std::string_view interface,
          const wl_interface* type, std::uint32_t version, std::uint32_t most,
          std::vector<wl_proxy*>* globals) {
  // False both for another interface and for a slot already filled, so the chain in Global goes on
  // to the next candidate and a second global of the same kind is left unbound.
  if (*slot != nullptr || interface != type->name) return false;
  *slot = static_cast<T*>(wl_registry_bind(registry, name, type, std::min(version, most)));
  globals->push_back(reinterpret_cast<wl_proxy*>(*slot));
  return true;
}

void WaylandDriver::Global(std::uint32_t name, std::string_view is, std::uint32_t version) {
  wl_registry* r = registry_;
  std::vector<wl_proxy*>* g = &globals_;
  // The last number caps the version: wl_compositor offered at 6 is bound at 4, offered at 3 it is
  // bound at 3. Asking for more than was announced would be a protocol error.
  if (Keep(&compositor_, r, name, is, &wl_compositor_interface, version, 4, g) ||
      Keep(&shm_, r, name, is, &wl_shm_interface, version, 1, g) ||
      Keep(&xdgOutputs_, r, name, is, &zxdg_output_manager_v1_interface, version, 3, g) ||
      Keep(&decorations_, r, name, is, &zxdg_decoration_manager_v1_interface, version, 1, g) ||
      Keep(&shortcutsManager_, r, name, is, &zwp_keyboard_shortcuts_inhibit_manager_v1_interface, version, 1,
           g) ||
      Keep(&lockManager_, r, name, is, &ext_session_lock_manager_v1_interface, version, 1, g) ||
      Keep(&layerShell_, r, name, is, &zwlr_layer_shell_v1_interface, version, 1, g) ||
      Keep(&inhibitManager_, r, name, is, &zwlr_input_inhibit_manager_v1_interface, version, 1, g)) {
    return;
  }
  if (Keep(&wmBase_, r, name, is, &xdg_wm_base_interface, version, 3, g)) {
    xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, this);
  } else if (seat_ == nullptr && is == wl_seat_interface.name) {
    // The first seat is the one used. The cap of 5 matters because libwayland calls listener
    // entries by index, and the pointer's table ends with the events of that version.
    seat_ = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, std::min(version, 5u)));
    wl_seat_add_listener(seat_, &kSeatListener, this);
  } else if (is == wl_output_interface.name) {
    auto o = std::make_unique<Output>();
    o->name = name;
    o->output =
        static_cast<wl_output*>(wl_registry_bind(r, name, &wl_output_interface, std::min(version, 2u)));
    // The address stays good after the move into outputs_, since only the unique_ptr moves.
    wl_output_add_listener(o->output, &kOutputListener, o.get());
    outputs_.push_back(std::move(o));
    // During the start the xdg-output manager may not have been announced yet; Start then catches
    // up for all outputs at once.
    if (started_) WatchOutput(outputs_.back().get());
  }
}

// An output went away: its surface goes with it; the rest of the screen stays where it was.
void WaylandDriver::GlobalRemoved(std::uint32_t name) {
  auto found = std::find_if(outputs_.begin(), outputs_.end(), [&](auto& o) { return o->name == name; });
  // Other kinds of globals can be withdrawn too; they end here.
  if (found == outputs_.end()) return;
  const Output* gone = found->get();
  // The views go before the output they point at.
  RemoveViews([&](const View& v) { return v.output == gone; });
  outputs_.erase(found);
}

// --- outputs ---

void WaylandDriver::WatchOutput(Output* o) {
  // May be called again for the same output. Without the manager the output keeps the numbers from
  // wl_output.
  if (xdgOutputs_ == nullptr || o->xdg != nullptr) return;
  o->xdg = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, o->output);
  zxdg_output_v1_add_listener(o->xdg, &kXdgOutputListener, o);
}

// The screen is the bounding box of the outputs at the start, as on X11.
void WaylandDriver::LayOut() {
  // Outputs of 1920x1080 at (0, 0) and 1280x1024 at (1920, -200) give left 0, top -200, right 3200
  // and bottom 1080: a screen of 3200x1280 with its origin at (0, -200).
  int left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (auto& o : outputs_) {
    // An output without a known size would pull its position into the box, so it does not count.
    if (o->width <= 0 || o->height <= 0) continue;
    left = any ? std::min(left, o->x) : o->x;
    top = any ? std::min(top, o->y) : o->y;
    right = any ? std::max(right, o->x + o->width) : o->x + o->width;
    bottom = any ? std::max(bottom, o->y + o->height) : o->y + o->height;
    any = true;
  }
  originX_ = left;
  originY_ = top;
  // Without a usable output the screen still gets a size, so that it is not empty.
  width_ = any ? right - left : 1024;
  height_ = any ? bottom - top : 768;
}

// --- surfaces ---

View* WaylandDriver::NewView(Output* o) {
  auto v = std::make_unique<View>();
  v->output = o;
  v->surface = wl_compositor_create_surface(compositor_);
  if (o != nullptr) {
    // From the compositor's layout to the screen: with the origin at (0, -200), an output at
    // (1920, -200) gets (1920, 0).
    v->x = o->x - originX_;
    v->y = o->y - originY_;
    v->width = o->width;
    v->height = o->height;
    // An output added beside the screen shows the screen from its corner: covered all the
    // same, where it would otherwise show what lies under the saver.
    if (v->x >= width_ || v->y >= height_ || v->x + v->width <= 0 || v->y + v->height <= 0) v->x = v->y = 0;
  }
  views_.push_back(std::move(v));
  return views_.back().get();
}

// pointerView_ is cleared while the view still exists, because `which` looks into it. focusCount_
// is left alone: the leave that follows names no surface, and KeyboardLeft counts it down.
void WaylandDriver::RemoveViews(const std::function<bool(const View&)>& which) {
  if (pointerView_ != nullptr && which(*pointerView_)) pointerView_ = nullptr;
  std::erase_if(views_, [&](auto& v) { return which(*v); });
}

// Makes the window role but does not commit, so the caller can still ask for full screen or a
// fixed size before the compositor's first configure. The xdg_surface reports to the view, the
// toplevel to the driver, which knows the guard.
void WaylandDriver::MakeToplevel(View* v) {
  v->xdgSurface = xdg_wm_base_get_xdg_surface(wmBase_, v->surface);
  xdg_surface_add_listener(v->xdgSurface, &kXdgSurfaceListener, v);
  v->toplevel = xdg_surface_get_toplevel(v->xdgSurface);
  xdg_toplevel_add_listener(v->toplevel, &kToplevelListener, this);
  xdg_toplevel_set_title(v->toplevel, CurrentProgramIdentity().windowTitle.c_str());
  xdg_toplevel_set_app_id(v->toplevel, CurrentProgramIdentity().name.c_str());
}

// The ordinary window: decorated by the compositor where it offers to, else by a title bar of
// our own; of a size only the program changes (which a tiling compositor honours by floating it).
void WaylandDriver::MakeWindowView() {
  View* v = NewView(nullptr);
  // NewView leaves the size at 0 without an output, so it is set before the frame or FixSize reads
  // it.
  v->width = width_;
  v->height = height_;
  if (decorations_ == nullptr) {
    // The callbacks may keep `v`: the view does not move, and it destroys its frame before itself.
    // `configured` does here what the xdg_surface listener does for a toplevel of our own.
    v->frame = WindowFrame::Create(display_, v->surface, v->width, v->height,
                                   {.configured =
                                        [v](bool active) {
                                          v->activated = active;
                                          Show(v);
                                        },
                                    .closed = [] { input::CloseRequest(); }});
    if (v->frame) return;  // the frame maps the surface
    Say("the compositor draws no title bar and the program cannot: the window has none");
  }
  MakeToplevel(v);
  FixSize(*v);
  if (decorations_ != nullptr) {
    v->decoration = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations_, v->toplevel);
    zxdg_toplevel_decoration_v1_set_mode(v->decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  // A commit without a buffer asks the compositor for the first configure; until that has come
  // nothing may be drawn.
  wl_surface_commit(v->surface);
}

// Needs a toplevel, so it is not for a framed window. The caller commits afterwards.
void WaylandDriver::FixSize(View& v) {
  xdg_toplevel_set_min_size(v.toplevel, v.width, v.height);
  xdg_toplevel_set_max_size(v.toplevel, v.width, v.height);
}

// The other guards need nothing in advance. The lock is only requested here: the answer comes
// later as locked or finished, and lock surfaces may be made meanwhile. The inhibitor holds as
// long as its object exists, so it is kept until the destructor.
void WaylandDriver::StartGuard() {
  if (guard_ == Guard::kSessionLock) {
    lock_ = ext_session_lock_manager_v1_lock(lockManager_);
    ext_session_lock_v1_add_listener(lock_, &kLockListener, this);
  } else if (guard_ == Guard::kLayerShell) {
    inhibitor_ = zwlr_input_inhibit_manager_v1_get_inhibitor(inhibitManager_);
  }
}

// The full-screen surface of an output, in the role the guard gives it; once per output.
void WaylandDriver::AddView(Output* o) {
  if (window_ || std::any_of(views_.begin(), views_.end(), [&](auto& v) { return v->output == o; })) return;
  View* v = NewView(o);
  switch (guard_) {
    case Guard::kSessionLock:
      v->lock = ext_session_lock_v1_get_lock_surface(lock_, v->surface, o->output);
      ext_session_lock_surface_v1_add_listener(v->lock, &kLockSurfaceListener, v);
      break;
    case Guard::kLayerShell:
      v->layer = zwlr_layer_shell_v1_get_layer_surface(layerShell_, v->surface, o->output,
                                                       ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                       CurrentProgramIdentity().name.c_str());
      zwlr_layer_surface_v1_add_listener(v->layer, &kLayerListener, this);
      // Anchored to all four edges and with no size requested, the surface gets its size from the
      // compositor, in the configure that kLayerListener passes to Fit.
      zwlr_layer_surface_v1_set_anchor(
          v->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                        ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
      // -1 stretches the surface to the edges even where panels have reserved space; with 0 it
      // would be moved clear of them.
      zwlr_layer_surface_v1_set_exclusive_zone(v->layer, -1);
      // For an overlay surface this asks for the keyboard exclusively.
      zwlr_layer_surface_v1_set_keyboard_interactivity(v->layer, 1);
      break;
    // No password, the login manager's guard and no guard at all look alike: a full-screen
    // toplevel.
    default:
      MakeToplevel(v);
      xdg_toplevel_set_fullscreen(v->toplevel, o->output);
      // With a password the compositor is asked to pass its own key combinations to the saver,
      // which could otherwise lead away from it. Without one they keep working.
      if (guard_ != Guard::kNone && shortcutsManager_ != nullptr && seat_ != nullptr)
        v->shortcuts =
            zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(shortcutsManager_, v->surface, seat_);
      break;
  }
  // As for the window, the empty commit asks for the first configure, here in whichever role was
  // given.
  wl_surface_commit(v->surface);
}

// The ordinary window is left out, because the program sets its size. A width or height of 0 means
// that the compositor leaves the choice to the client, so the old size stays. Before the first
// frame there is no presenter to tell; it is made with the new size later.
void WaylandDriver::Fit(View* v, int width, int height) {
  if (v->output == nullptr || width <= 0 || height <= 0 || (width == v->width && height == v->height)) return;
  v->width = width;
  v->height = height;
  if (v->presenter) v->presenter->Resized(width, height);
}

void WaylandDriver::ToplevelConfigured(xdg_toplevel* toplevel, int width, int height,
                                       const wl_array* states) {
  for (auto& v : views_) {
    if (v->toplevel != toplevel) continue;
    // The array's size is in bytes: 8 bytes hold two states.
    const auto* state = static_cast<const std::uint32_t*>(states->data);
    v->activated = std::find(state, state + states->size / sizeof *state, XDG_TOPLEVEL_STATE_ACTIVATED) !=
                   state + states->size / sizeof *state;
    // The xdg_surface's configure follows this event and calls Show, so the new size is in place
    // by then.
    Fit(v.get(), width, height);
  }
}

// The lock was refused (another client holds one) or ended by the compositor: the session is
// not locked, and the outputs get surfaces of the next way there is.
void WaylandDriver::LockFinished() {
  // Lock surfaces belong to the lock, so they go before it.
  RemoveViews([](const View&) { return true; });
  ext_session_lock_v1_destroy(lock_);
  lock_ = nullptr;
  locked_ = false;
  // sessionLock stays false, so that the lock which just ended is not chosen again.
  Offers offers{.layerShell = layerShell_ != nullptr, .inputInhibitor = inhibitManager_ != nullptr};
  guard_ = FindGuard(true, offers);
  Say("the compositor did not lock the session; " + GuardLine(guard_));
  // The same order as in Start: the guard's object before the surfaces that depend on it.
  StartGuard();
  for (auto& o : outputs_) AddView(o.get());
}

// --- the login manager's lock, where the compositor offers none ---

// The saver lost the keyboard or no longer is the active window (hidden, moved away, another
// window raised): the session is locked once, and again after the saver was seen again.
void WaylandDriver::WatchForHiding() {
  // Either sign is enough: keyboard focus on one of the views, or a toplevel that the compositor
  // calls active.
  const bool active =
      focusCount_ > 0 || std::any_of(views_.begin(), views_.end(), [](auto& v) { return v->activated; });
  // Acts on the change from active to not active, so a saver that has not been active yet locks
  // nothing.
  if (wasActive_ && !active && !lockedByLoginManager_) LockThroughLoginManager("was hidden");
  if (active) lockedByLoginManager_ = false;
  wasActive_ = active;
}

void WaylandDriver::LockThroughLoginManager(const char* what) {
  // Set even if the call fails, and by a close request too: a close followed by the loss of focus
  // asks for one lock, not two.
  lockedByLoginManager_ = true;
  std::string error;
  // Blocks until the login manager answers or its call times out.
  if (LockSession(&error)) {
    Say(std::string("the saver ") + what + ": the login manager locked the session");
  } else {
    Say(std::string("the saver ") + what + " and the login manager did not lock the session: " + error);
  }
}

// --- the seat ---

void WaylandDriver::Capabilities(std::uint32_t capabilities) {
  // The event carries the full set, so a device missing from it is gone: after keyboard and
  // pointer, an event with the keyboard alone drops the pointer.
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (keyboard && wlKeyboard_ == nullptr) {
    wlKeyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(wlKeyboard_, &kKeyboardListener, this);
  } else if (!keyboard) {
    DropKeyboard();
  }
  if (pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer) {
    DropPointer();
  }
}

void WaylandDriver::DropKeyboard() {
  if (wlKeyboard_ == nullptr) return;
  // The release request tells the compositor; seats older than it can have only the client's side
  // destroyed.
  if (wl_keyboard_get_version(wlKeyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(wlKeyboard_);
  } else {
    wl_keyboard_destroy(wlKeyboard_);
  }
  wlKeyboard_ = nullptr;
  // No leave comes for a keyboard given up, so the focus is reset here; Dispatched then reports
  // the loss.
  focusCount_ = 0;
  keyboard_.Left();
}

void WaylandDriver::DropPointer() {
  if (pointer_ == nullptr) return;
  if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) {
    wl_pointer_release(pointer_);
  } else {
    wl_pointer_destroy(pointer_);
  }
  pointer_ = nullptr;
  // Likewise no leave comes for the pointer, and later moves and clicks must not use a stale view.
  pointerView_ = nullptr;
}

// A new keymap replaces the old one only once it has been read whole; one that cannot be read
// keeps the old one, and without any the keys are left alone.
void WaylandDriver::Keymap(std::uint32_t format, int fd, std::uint32_t size) {
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      // SetKeymap copies the text, so the mapping can go right after it.
      if (!keyboard_.SetKeymap(std::string_view(static_cast<const char*>(text), size)))
        Say("the compositor sent a keymap that cannot be read; the keys keep the one before");
      munmap(text, size);
    }
  }
  // The descriptor is ours whatever the format or result; each keymap event brings another, and
  // they would pile up if left open.
  close(fd);
}

void WaylandDriver::KeyboardEntered(wl_surface* surface) {
  // Focus on a surface that is no view, such as one of a title bar, does not count.
  if (FindView(surface) != nullptr) ++focusCount_;
}

// A surface destroyed meanwhile comes as null.
void WaylandDriver::KeyboardLeft(wl_surface* surface) {
  // Stops at 0, because DropKeyboard may have reset the count already.
  if (focusCount_ > 0 && (surface == nullptr || FindView(surface) != nullptr)) --focusCount_;
  keyboard_.Left();
}

// --- the pointer ---

void WaylandDriver::PointerEntered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  // Null when the surface is no view; moves and clicks are then ignored until the next enter. The
  // serial is stored before the shape is applied, which needs it.
  pointerView_ = FindView(surface);
  enterSerial_ = serial;
  ApplyPointerShape();
  Moved(x, y);
}

void WaylandDriver::Moved(wl_fixed_t x, wl_fixed_t y) {
  if (pointerView_ == nullptr) return;
  // From the surface to the screen, with the fraction dropped: 10.5 in a view at x 1920 becomes
  // 1930.
  pointerX_ = pointerView_->x + wl_fixed_to_int(x);
  pointerY_ = pointerView_->y + wl_fixed_to_int(y);
  input::MouseMove(pointerX_, pointerY_);
}

void WaylandDriver::Button(std::uint32_t button, bool down) {
  if (pointerView_ == nullptr) return;
  input::Button which = input::Button::kLeft;
  if (button == BTN_RIGHT) {
    which = input::Button::kRight;
  } else if (button == BTN_MIDDLE) {
    which = input::Button::kMiddle;
  } else if (button != BTN_LEFT) {
    return;  // extra buttons
  }
  // A release reports 1 as well, even the one that ends a double click.
  int clicks = 1;
  if (down) {
    // A second press of the same button, soon and close by, is a double click.
    const DWORD now = Now();
    // The unsigned difference stays right when the clock wraps. Before the first press
    // clickButton_ is 0, which matches no button.
    const bool again = clickButton_ == button && now - clickAt_ <= kDoubleClickMs &&
                       std::abs(pointerX_ - clickX_) <= 4 && std::abs(pointerY_ - clickY_) <= 4;
    clicks = again ? 2 : 1;
    // The 0 keeps a third press from pairing with the second: presses at 0, 300 and 600 ms count
    // 1, 2 and 1.
    clickButton_ = again ? 0 : button;
    clickAt_ = now;
    clickX_ = pointerX_;
    clickY_ = pointerY_;
  }
  input::MouseButton(which, down, pointerX_, pointerY_, clicks);
}

// The pointer's picture is the client's to set each time the pointer enters its surface.
void WaylandDriver::ApplyPointerShape() {
  // Outside the views the shape is merely remembered in shape_; the next enter applies it.
  if (pointer_ == nullptr || pointerView_ == nullptr) return;
  if (shape_ == PointerShape::kNone) {
    // A null surface hides the pointer.
    wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
    return;
  }
  // Loaded at the first visible shape and kept, because the buffers used below belong to the
  // theme.
  if (cursorTheme_ == nullptr) {
    const char* size = std::getenv("XCURSOR_SIZE");
    cursorTheme_ =
        wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size != nullptr ? std::atoi(size) : 24, shm_);
    cursorSurface_ = wl_compositor_create_surface(compositor_);
  }
  wl_cursor* cursor =
      cursorTheme_ == nullptr
          ? nullptr
          : wl_cursor_theme_get_cursor(cursorTheme_, shape_ == PointerShape::kWait ? "watch" : "left_ptr");
  if (cursor == nullptr || cursor->image_count == 0) return;  // no theme: the compositor's pointer stays
  // Just the first picture is shown, so an animated pointer stands still.
  wl_cursor_image* image = cursor->images[0];
  // Owned by the theme and not to be destroyed here.
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (buffer == nullptr) return;
  wl_surface_attach(cursorSurface_, buffer, 0, 0);
  wl_surface_damage(cursorSurface_, 0, 0, static_cast<int32_t>(image->width),
                    static_cast<int32_t>(image->height));
  wl_surface_commit(cursorSurface_);
  // The hotspot is the pixel of the picture that lies on the pointer's position.
  wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_, static_cast<int32_t>(image->hotspot_x),
                        static_cast<int32_t>(image->hotspot_y));
}

// --- the listeners: every event of the versions bound has one ---

const wl_registry_listener WaylandDriver::kRegistryListener = {
    [](void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
      static_cast<WaylandDriver*>(data)->Global(name, interface, version);
    },
    [](void* data, wl_registry*, std::uint32_t name) {
      static_cast<WaylandDriver*>(data)->GlobalRemoved(name);
    },
};

// A compositor may take a client that leaves its pings unanswered for hung.
const xdg_wm_base_listener WaylandDriver::kWmBaseListener = {
    [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

// Without xdg-output an output's place is its geometry and its size its current mode.
const wl_output_listener WaylandDriver::kOutputListener = {
    [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char*,
       int32_t) {
      auto* o = static_cast<Output*>(data);
      // The xdg-output numbers win in whichever order the two objects send their events.
      if (o->logical) return;
      o->x = x;
      o->y = y;
    },
    [](void* data, wl_output*, std::uint32_t flags, int32_t width, int32_t height, int32_t) {
      auto* o = static_cast<Output*>(data);
      // An output may list several modes; only the current one is its size.
      if ((flags & WL_OUTPUT_MODE_CURRENT) == 0 || o->logical) return;
      o->width = width;
      o->height = height;
    },
    [](void* data, wl_output*) { static_cast<Output*>(data)->ready = true; },
    [](void*, wl_output*, int32_t) {},
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener WaylandDriver::kXdgOutputListener = {
    [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
      auto* o = static_cast<Output*>(data);
      o->logical = true;
      o->x = x;
      o->y = y;
    },
    [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
      auto* o = static_cast<Output*>(data);
      // Logical sizes are in the units of surfaces: a mode 3840 wide at scale 2 is 1920 here.
      o->logical = true;
      o->width = width;
      o->height = height;
    },
    [](void*, zxdg_output_v1*) {},
    [](void*, zxdg_output_v1*, const char*) {},
    [](void*, zxdg_output_v1*, const char*) {},
};

const xdg_surface_listener WaylandDriver::kXdgSurfaceListener = {
    [](void* data, xdg_surface* surface, std::uint32_t serial) {
      // The acknowledgement has to precede the commit that answers the configure, which comes with
      // the next Present.
      xdg_surface_ack_configure(surface, serial);
      Show(static_cast<View*>(data));
    },
};

const xdg_toplevel_listener WaylandDriver::kToplevelListener = {
    [](void* data, xdg_toplevel* toplevel, int32_t width, int32_t height, wl_array* states) {
      static_cast<WaylandDriver*>(data)->ToplevelConfigured(toplevel, width, height, states);
    },
    [](void* data, xdg_toplevel*) {
      auto* d = static_cast<WaylandDriver*>(data);
      // A close that the password guards: the login manager locks the session first.
      if (d->guard_ == Guard::kLoginManager) d->LockThroughLoginManager("was asked to close");
      // Passed on whatever the guard and whether or not the session was locked.
      input::CloseRequest();
    },
    [](void*, xdg_toplevel*, int32_t, int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

const zwlr_layer_surface_v1_listener WaylandDriver::kLayerListener = {
    [](void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
       std::uint32_t height) {
      zwlr_layer_surface_v1_ack_configure(layer, serial);
      // The data is the driver, because the closed event must remove the view from views_; the
      // view is found by its layer surface.
      for (auto& v : static_cast<WaylandDriver*>(data)->views_) {
        if (v->layer != layer) continue;
        Fit(v.get(), static_cast<int>(width), static_cast<int>(height));
        Show(v.get());
      }
    },
    // The output went away, or the compositor shows the surface no more.
    [](void* data, zwlr_layer_surface_v1* layer) {
      auto* d = static_cast<WaylandDriver*>(data);
      for (auto& v : d->views_) {
        // Done before the view is removed, while the output can still be reached through it. The
        // output counts as ready again at its next done event.
        if (v->layer == layer && v->output != nullptr) v->output->ready = false;
      }
      d->RemoveViews([&](const View& v) { return v.layer == layer; });
    },
};

// The locked event just records the state for the destructor; finished can come in its place or
// after it.
const ext_session_lock_v1_listener WaylandDriver::kLockListener = {
    [](void* data, ext_session_lock_v1*) { static_cast<WaylandDriver*>(data)->locked_ = true; },
    [](void* data, ext_session_lock_v1*) { static_cast<WaylandDriver*>(data)->LockFinished(); },
};

const ext_session_lock_surface_v1_listener WaylandDriver::kLockSurfaceListener = {
    [](void* data, ext_session_lock_surface_v1* surface, std::uint32_t serial, std::uint32_t width,
       std::uint32_t height) {
      ext_session_lock_surface_v1_ack_configure(surface, serial);
      auto* v = static_cast<View*>(data);
      // The lock protocol demands buffers of exactly the configured size, so the size is taken
      // over before the view may be drawn.
      Fit(v, static_cast<int>(width), static_cast<int>(height));
      Show(v);
    },
};

const wl_seat_listener WaylandDriver::kSeatListener = {
    [](void* data, wl_seat*, std::uint32_t capabilities) {
      static_cast<WaylandDriver*>(data)->Capabilities(capabilities);
    },
    [](void*, wl_seat*, const char*) {},
};

const wl_keyboard_listener WaylandDriver::kKeyboardListener = {
    [](void* data, wl_keyboard*, std::uint32_t format, int32_t fd, std::uint32_t size) {
      static_cast<WaylandDriver*>(data)->Keymap(format, fd, size);
    },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
      static_cast<WaylandDriver*>(data)->KeyboardEntered(surface);
    },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
      static_cast<WaylandDriver*>(data)->KeyboardLeft(surface);
    },
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
      auto* d = static_cast<WaylandDriver*>(data);
      // The same clock that Wait and Dispatched use for the repeat; another would put the repeat
      // at the wrong time.
      d->keyboard_.Key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED, d->Now());
    },
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
       std::uint32_t locked, std::uint32_t group) {
      static_cast<WaylandDriver*>(data)->keyboard_.Modifiers(depressed, latched, locked, group);
    },
    [](void* data, wl_keyboard*, int32_t rate, int32_t delay) {
      // Seats older than version 4 do not send this; the Keyboard's own 25 a second after 600 ms
      // then stay.
      static_cast<WaylandDriver*>(data)->keyboard_.SetRepeat(rate, delay);
    },
};

// The wheel events have empty entries because libwayland needs a handler for each event that
// arrives.
const wl_pointer_listener WaylandDriver::kPointerListener = {
    [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
      static_cast<WaylandDriver*>(data)->PointerEntered(serial, surface, x, y);
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
      static_cast<WaylandDriver*>(data)->pointerView_ = nullptr;
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
      static_cast<WaylandDriver*>(data)->Moved(x, y);
    },
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state) {
      static_cast<WaylandDriver*>(data)->Button(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
    },
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, int32_t) {},
};

}  // namespace

// Goes by the target and the environment alone; whether a compositor answers is found out in
// Start.
bool Available(const DriverTarget& target) {
  // A window of another program is always an X window.
  const std::string asked = sdl::AskedVideoDriver();
  return !target.Foreign() && !EnvironmentValue("WAYLAND_DISPLAY").empty() &&
         (asked.empty() || asked == "wayland");
}

std::unique_ptr<platform::Driver> Create(const DriverTarget& target, std::string* error,
                                         BackendFailure* failure) {
  *failure = BackendFailure::kNoDisplay;
  // SDL serves the sound only; its handlers would turn SIGINT and SIGTERM into quit events
  // nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  auto driver = std::make_unique<WaylandDriver>();
  // The half-started driver is destroyed on return and closes what it opened.
  if (!driver->Start(target, error)) return nullptr;
  return driver;
}

}  // namespace platform::wayland
