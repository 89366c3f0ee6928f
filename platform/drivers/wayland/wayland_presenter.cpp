#include "platform/drivers/wayland/wayland_presenter.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::wayland {

namespace {

// A buffer the compositor is reading is not written until it says it is done; a few are
// enough, since it lets go of one as soon as the next is shown.
constexpr std::size_t kMostBuffers = 4;
// A buffer that missed more rectangles than this catches up with their bounding box.
constexpr std::size_t kMostStale = 64;

// Rectangles in screen pixels (RECT holds 16-bit coordinates).
struct Box {
  int left, top, right, bottom;
};

struct Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  int width = 0;
  int height = 0;
  bool busy = false;       // between the commit and the compositor's release
  std::vector<Box> stale;  // changed on the screen since this buffer was written

  ~Buffer() {
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (pixels != nullptr) munmap(pixels, bytes);
  }
};

void OnRelease(void* data, wl_buffer*) {
  static_cast<Buffer*>(data)->busy = false;
}
const wl_buffer_listener kBufferListener = {OnRelease};

Box Clip(const Box& r, int width, int height) {
  return Box{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}
bool Empty(const Box& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

struct WaylandPresenter::State {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  // The presenter's own objects live on a queue of their own, so that dispatching their
  // events never runs the driver's handlers out of turn, nor the driver's dispatching ours.
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  std::vector<std::unique_ptr<Buffer>> buffers;
  Box area{};  // the part of the screen this window shows

  ~State() {
    buffers.clear();
    if (shm != nullptr) wl_shm_destroy(shm);
    if (registry != nullptr) wl_registry_destroy(registry);
    if (queue != nullptr) wl_event_queue_destroy(queue);
  }

  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* state = static_cast<State*>(data);
    if (state->shm == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
      state->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
  }
  static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

  std::unique_ptr<Buffer> MakeBuffer(int width, int height) {
    auto b = std::make_unique<Buffer>();
    const int stride = width * 4;
    b->bytes = static_cast<std::size_t>(stride) * height;
    const int fd = memfd_create("marbeck-screen", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(b->bytes)) != 0) {
      close(fd);
      return nullptr;
    }
    void* memory = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
      close(fd);
      return nullptr;
    }
    b->pixels = static_cast<std::uint32_t*>(memory);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(b->bytes));
    b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);  // the buffer keeps the memory
    close(fd);
    wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
    b->width = width;
    b->height = height;
    b->stale.push_back(Box{0, 0, width, height});
    return b;
  }

  // A buffer of the screen's size that the compositor has let go of, made when there is
  // none; null when it holds every one of them even after it has been asked.
  Buffer* FreeBuffer(int width, int height) {
    std::erase_if(buffers,
                  [&](const auto& b) { return !b->busy && (b->width != width || b->height != height); });
    for (int attempt = 0; attempt < 2; ++attempt) {
      wl_display_dispatch_queue_pending(display, queue);
      for (auto& b : buffers) {
        if (!b->busy && b->width == width && b->height == height) return b.get();
      }
      if (buffers.size() < kMostBuffers) {
        auto made = MakeBuffer(width, height);
        if (made == nullptr) return nullptr;
        buffers.push_back(std::move(made));
        return buffers.back().get();
      }
      if (wl_display_roundtrip_queue(display, queue) < 0) return nullptr;
    }
    return nullptr;
  }
};

std::unique_ptr<WaylandPresenter> WaylandPresenter::Create(wl_display* display, wl_surface* surface, int x,
                                                           int y, int width, int height) {
  auto state = std::make_unique<State>();
  state->area = Box{x, y, x + width, y + height};
  state->display = display;
  state->surface = surface;
  state->queue = wl_display_create_queue(state->display);
  if (state->queue == nullptr) return nullptr;
  state->registry = wl_display_get_registry(state->display);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(state->registry), state->queue);
  static const wl_registry_listener kRegistryListener = {State::OnGlobal, State::OnGlobalRemove};
  wl_registry_add_listener(state->registry, &kRegistryListener, state.get());
  if (wl_display_roundtrip_queue(state->display, state->queue) < 0 || state->shm == nullptr) return nullptr;
  return std::unique_ptr<WaylandPresenter>(new WaylandPresenter(std::move(state)));
}

WaylandPresenter::WaylandPresenter(std::unique_ptr<State> state) : state_(std::move(state)) {}
WaylandPresenter::~WaylandPresenter() = default;

void WaylandPresenter::Resized(int width, int height) {
  state_->area.right = state_->area.left + width;
  state_->area.bottom = state_->area.top + height;
}

bool WaylandPresenter::Present(const Surface& screen, std::span<const RECT> rects) {
  State& s = *state_;
  // In the window's own coordinates: the part of the screen it shows, within the screen.
  const int width = s.area.right - s.area.left, height = s.area.bottom - s.area.top;
  // The window may reach past the screen for a moment while the two change size.
  const int right = std::min(width, screen.width - s.area.left),
            bottom = std::min(height, screen.height - s.area.top);
  std::vector<Box> changed;
  for (const RECT& r : rects) {
    const Box moved{r.left - s.area.left, r.top - s.area.top, r.right - s.area.left, r.bottom - s.area.top};
    const Box c = Clip(moved, right, bottom);
    if (!Empty(c)) changed.push_back(c);
  }
  if (changed.empty()) return true;
  for (auto& b : s.buffers) {
    b->stale.insert(b->stale.end(), changed.begin(), changed.end());
    if (b->stale.size() > kMostStale) {
      Box box = b->stale.front();
      for (const Box& r : b->stale) {
        box = Box{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                  std::max(box.bottom, r.bottom)};
      }
      b->stale.assign(1, box);
    }
  }
  Buffer* b = s.FreeBuffer(width, height);
  if (b == nullptr) return false;
  for (const Box& r : b->stale) {
    const Box c = Clip(r, right, bottom);
    if (Empty(c)) continue;
    const std::size_t row = static_cast<std::size_t>(c.right - c.left) * 4;
    for (int y = c.top; y < c.bottom; ++y) {
      std::memcpy(
          b->pixels + static_cast<std::size_t>(y) * b->width + c.left,
          screen.pixels + static_cast<std::size_t>(y + s.area.top) * screen.pitch + c.left + s.area.left,
          row);
    }
  }
  b->stale.clear();
  wl_surface_attach(s.surface, b->buffer, 0, 0);
  // Damage in buffer coordinates needs version 4 of the surface; at the scale of 1 the driver
  // keeps, surface coordinates are the same.
  const bool bufferDamage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(s.surface)) >= 4;
  for (const Box& r : changed) {
    if (bufferDamage) {
      wl_surface_damage_buffer(s.surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
    } else {
      wl_surface_damage(s.surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
  }
  wl_surface_commit(s.surface);
  b->busy = true;
  wl_display_flush(s.display);
  return true;
}

}  // namespace platform::wayland
