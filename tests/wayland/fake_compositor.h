// A compositor of the tests' own on a socket of its own, run on a thread: outputs side by side
// (640 x 480 each), shared memory, the xdg shell's base (no windows) and ext-session-lock-v1,
// recording what the client asks of the lock. No seat.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct wl_display;

namespace platform::wayland::testing {

class FakeCompositor {
 public:
  struct Seen {
    int locks = 0;
    int lockSurfaces = 0;          // made so far
    std::vector<int> shownWidths;  // of each lock surface's last buffer, 0 before one
    int unlocks = 0;               // unlock_and_destroy
    int clients = 0;               // connected now
  };

  // Sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY to its socket while it lives.
  explicit FakeCompositor(int outputs);
  ~FakeCompositor();
  FakeCompositor(const FakeCompositor&) = delete;
  FakeCompositor& operator=(const FakeCompositor&) = delete;

  Seen Observed();
  // One more output, to the right of the others.
  void AddOutput();

  struct State;

 private:
  void Run();
  void Post(std::function<void()> task);

  std::filesystem::path dir_;
  wl_display* display_ = nullptr;
  std::unique_ptr<State> state_;
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// Calls `step` until `done` holds or about two seconds have passed; whether it holds.
bool Eventually(const std::function<bool()>& done, const std::function<void()>& step);

}  // namespace platform::wayland::testing
