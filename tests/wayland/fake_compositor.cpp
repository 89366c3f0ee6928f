/*
 * Plays the compositor's side of a lock client's conversation and keeps count of it. The
 * constructor opens a display on a socket in a fresh directory, offers its globals and starts a
 * thread, on which Run dispatches the clients' requests. A bind leads to a resource whose handlers
 * come from a constant table, and these record what they see in one State reached through the
 * resources' user data. One mutex covers posted tasks, dispatch and snapshots, so a test reads the
 * counts between two turns of the loop.
 */
#include "tests/wayland/fake_compositor.h"

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include <wayland-server.h>

#include <chrono>
#include <memory>

#include "wayland/protocols/ext-session-lock-v1-server.h"
#include "wayland/protocols/xdg-shell-server.h"

namespace platform::wayland::testing {

namespace {

constexpr int kOutputWidth = 640;
constexpr int kOutputHeight = 480;

// One per wl_surface and owned by its resource, whose destroy callback deletes it, also when the
// client disconnects.
struct SurfaceState {
  FakeCompositor::State* state = nullptr;
  wl_resource* pending = nullptr;  // the buffer attached since the last commit
  int lockIndex = -1;              // which lock surface it is, if one
};

}  // namespace

struct FakeCompositor::State {
  FakeCompositor::Seen seen;
  // The next output's index, which sets its place too: index 2 puts the left edge at 2 x 640 =
  // 1280.
  int outputs = 0;
};

namespace {

// Only for resources that carry the State itself. A wl_surface carries a SurfaceState, so its
// handlers do their own cast.
FakeCompositor::State* StateOf(wl_resource* resource) {
  return static_cast<FakeCompositor::State*>(wl_resource_get_user_data(resource));
}

void DestroyResource(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}

const struct wl_region_interface kRegion = {
    DestroyResource,
    [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
};

// Entries stand in the protocol's order of requests, as libwayland picks a handler by position.
const struct wl_surface_interface kSurface = {
    DestroyResource,
    [](wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t) {
      static_cast<SurfaceState*>(wl_resource_get_user_data(resource))->pending = buffer;
    },
    [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    [](wl_client*, wl_resource*, uint32_t) {},
    [](wl_client*, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource* resource) {
      auto* s = static_cast<SurfaceState*>(wl_resource_get_user_data(resource));
      if (s->pending == nullptr) return;
      wl_shm_buffer* shm = wl_shm_buffer_get(s->pending);
      // A buffer that is not shared memory gives null and has no width to read. A surface without
      // a lock role has index -1, which must not reach shownWidths.
      if (s->lockIndex >= 0 && shm != nullptr)
        s->state->seen.shownWidths[s->lockIndex] = wl_shm_buffer_get_width(shm);
      // The pixels are not kept, so the client gets its buffer back at once. Clearing pending
      // keeps a commit without a new attach from releasing it twice.
      wl_buffer_send_release(s->pending);
      s->pending = nullptr;
    },
    [](wl_client*, wl_resource*, int32_t) {},
    [](wl_client*, wl_resource*, int32_t) {},
    [](wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {},
    [](wl_client*, wl_resource*, int32_t, int32_t) {},
};

const struct wl_compositor_interface kCompositor = {
    [](wl_client* client, wl_resource* resource, uint32_t id) {
      wl_resource* surface =
          wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(resource), id);
      auto* s = new SurfaceState{StateOf(resource)};
      wl_resource_set_implementation(surface, &kSurface, s, [](wl_resource* r) {
        delete static_cast<SurfaceState*>(wl_resource_get_user_data(r));
      });
    },
    [](wl_client* client, wl_resource* resource, uint32_t id) {
      wl_resource* region =
          wl_resource_create(client, &wl_region_interface, wl_resource_get_version(resource), id);
      wl_resource_set_implementation(region, &kRegion, nullptr, nullptr);
    },
};

// Asking for a positioner or an xdg_surface gets a no-memory error, which is fatal to the client's
// connection.
const struct xdg_wm_base_interface kWmBase = {
    DestroyResource,
    [](wl_client* client, wl_resource*, uint32_t) { wl_client_post_no_memory(client); },
    [](wl_client* client, wl_resource*, uint32_t, wl_resource*) { wl_client_post_no_memory(client); },
    [](wl_client*, wl_resource*, uint32_t) {},
};

const struct ext_session_lock_surface_v1_interface kLockSurface = {
    DestroyResource,
    [](wl_client*, wl_resource*, uint32_t) {},
};

// Leaving through destroy counts nothing; unlock_and_destroy raises unlocks, so a test can tell
// the two endings apart.
const struct ext_session_lock_v1_interface kLock = {
    DestroyResource,
    [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource* surface, wl_resource* output) {
      FakeCompositor::State* state = StateOf(resource);
      auto* s = static_cast<SurfaceState*>(wl_resource_get_user_data(surface));
      // The count so far is the index, and the push below keeps shownWidths as long as the count:
      // the second surface gets index 1 and makes two entries.
      s->lockIndex = state->seen.lockSurfaces++;
      state->seen.shownWidths.push_back(0);
      wl_resource* lockSurface = wl_resource_create(client, &ext_session_lock_surface_v1_interface, 1, id);
      wl_resource_set_implementation(lockSurface, &kLockSurface, state, nullptr);
      // Every output is as large as the first.
      (void)output;
      // A lock surface needs its size before it may commit a buffer. The fixed serial is enough
      // because the acknowledgement is ignored.
      ext_session_lock_surface_v1_send_configure(lockSurface, 1, kOutputWidth, kOutputHeight);
    },
    [](wl_client*, wl_resource* resource) {
      ++StateOf(resource)->seen.unlocks;
      wl_resource_destroy(resource);
    },
};

const struct ext_session_lock_manager_v1_interface kLockManager = {
    DestroyResource,
    [](wl_client* client, wl_resource* resource, uint32_t id) {
      FakeCompositor::State* state = StateOf(resource);
      ++state->seen.locks;
      wl_resource* lock = wl_resource_create(client, &ext_session_lock_v1_interface, 1, id);
      wl_resource_set_implementation(lock, &kLock, state, nullptr);
      // Confirmed at once, without waiting for a surface on each output.
      ext_session_lock_v1_send_locked(lock);
    },
};

// wl_global_create takes a plain function and one data pointer, which State already uses, so the
// table comes in as a template argument.
template <const auto* Implementation>
void BindGlobal(wl_client* client, void* data, uint32_t version, uint32_t id, const wl_interface* interface) {
  wl_resource* resource = wl_resource_create(client, interface, static_cast<int>(version), id);
  wl_resource_set_implementation(resource, Implementation, data, nullptr);
}

void BindOutput(wl_client* client, void* data, uint32_t version, uint32_t id) {
  // The data pointer is the index itself, not an address, and must not be followed.
  const auto index = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
  wl_resource* output = wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(output, nullptr, nullptr, nullptr);
  wl_output_send_geometry(output, index * kOutputWidth, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "test",
                          "test", WL_OUTPUT_TRANSFORM_NORMAL);
  wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT, kOutputWidth, kOutputHeight, 60000);
  // The done event exists only from version 2 of wl_output.
  if (version >= 2) wl_output_send_done(output);
}

}  // namespace

FakeCompositor::FakeCompositor(int outputs) : state_(std::make_unique<State>()) {
  char pattern[] = "/tmp/fake-compositor-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  dir_ = pattern;
  // Must come before the socket is added, since libwayland places it in this directory.
  setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  display_ = wl_display_create();
  const char* socket = wl_display_add_socket_auto(display_);
  setenv("WAYLAND_DISPLAY", socket, 1);
  wl_display_init_shm(display_);
  wl_global_create(display_, &wl_compositor_interface, 4, state_.get(),
                   [](wl_client* c, void* d, uint32_t v, uint32_t id) {
                     BindGlobal<&kCompositor>(c, d, v, id, &wl_compositor_interface);
                   });
  wl_global_create(display_, &xdg_wm_base_interface, 1, state_.get(),
                   [](wl_client* c, void* d, uint32_t v, uint32_t id) {
                     BindGlobal<&kWmBase>(c, d, v, id, &xdg_wm_base_interface);
                   });
  wl_global_create(display_, &ext_session_lock_manager_v1_interface, 1, state_.get(),
                   [](wl_client* c, void* d, uint32_t v, uint32_t id) {
                     BindGlobal<&kLockManager>(c, d, v, id, &ext_session_lock_manager_v1_interface);
                   });
  // The thread is not running yet, so Post runs each of these on the spot.
  for (int i = 0; i < outputs; ++i) AddOutput();
  thread_ = std::thread([this] { Run(); });
}

FakeCompositor::~FakeCompositor() {
  stop_ = true;
  // Join first, as Run uses the display until it returns. The clients go next, while state_ still
  // exists.
  if (thread_.joinable()) thread_.join();
  if (display_ != nullptr) {
    wl_display_destroy_clients(display_);
    wl_display_destroy(display_);
  }
  unsetenv("WAYLAND_DISPLAY");
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

void FakeCompositor::AddOutput() {
  Post([this] {
    const int index = state_->outputs++;
    wl_global_create(display_, &wl_output_interface, 2,
                     reinterpret_cast<void*>(static_cast<std::intptr_t>(index)), BindOutput);
  });
}

// The mutex is held while a task runs, here or in Run, so a task must not call Post or Observed:
// one thread cannot take a std::mutex twice.
void FakeCompositor::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (!thread_.joinable()) {
    task();  // before the thread runs
    return;
  }
  tasks_.push_back(std::move(task));
}

FakeCompositor::Seen FakeCompositor::Observed() {
  std::lock_guard<std::mutex> hold(mutex_);
  Seen seen = state_->seen;
  seen.clients = 0;
  wl_client* client = nullptr;
  wl_list* clients = wl_display_get_client_list(display_);
  wl_client_for_each(client, clients)++ seen.clients;
  return seen;
}

void FakeCompositor::Run() {
  wl_event_loop* loop = wl_display_get_event_loop(display_);
  pollfd fd{wl_event_loop_get_fd(loop), POLLIN, 0};
  while (!stop_) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      for (auto& task : tasks_) task();
      tasks_.clear();
      // A timeout of zero, since waiting here would hold the mutex against Post and Observed.
      wl_event_loop_dispatch(loop, 0);
      wl_display_flush_clients(display_);
    }
    // Waits without the mutex. Nothing wakes it for a new task or for stop_, so the 10 ms limit
    // bounds that delay.
    poll(&fd, 1, 10);
  }
}

bool Eventually(const std::function<bool()>& done, const std::function<void()>& step) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The condition is asked before the clock, so one that already holds needs no step, and one met
  // by the last step still counts after the deadline.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace platform::wayland::testing
