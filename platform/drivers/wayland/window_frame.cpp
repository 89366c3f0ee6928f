/*
 * Puts a client-drawn title bar around an ordinary Wayland window through libdecor; a build
 * without libdecor gets a Create that returns null, which the caller has to handle in any case.
 * Create builds the frame and Start opens the context, wraps the surface and maps the frame. After
 * that, libdecor's callbacks answer each configure with a commit and pass the news to the owner
 * through Events. The width and height held here feed both the size limits and every commit, so
 * they must change together with them.
 */
#include "platform/drivers/wayland/window_frame.h"

#if MARBECK_HAVE_LIBDECOR

#include <libdecor.h>
#include <wayland-client.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/identity.h"

namespace platform::wayland {

namespace {

class DecoratedFrame final : public WindowFrame {
 public:
  DecoratedFrame(wl_display* display, wl_surface* surface, int width, int height, Events events)
      : display_(display), surface_(surface), width_(width), height_(height), events_(std::move(events)) {}

  // Start may have stopped halfway, hence the null checks. The frame was made from the context and
  // is released before it.
  ~DecoratedFrame() override {
    if (frame_ != nullptr) libdecor_frame_unref(frame_);
    if (context_ != nullptr) libdecor_unref(context_);
  }

  bool Start() {
    context_ = libdecor_new(display_, &interface_);
    if (context_ == nullptr) return false;
    // The frame keeps `this` as the user data of its callbacks, so the object must stay at one
    // address while the frame lives.
    frame_ = libdecor_decorate(context_, surface_, &frameInterface_, this);
    if (frame_ == nullptr) return false;
    libdecor_frame_set_title(frame_, CurrentProgramIdentity().windowTitle.c_str());
    libdecor_frame_set_app_id(frame_, CurrentProgramIdentity().name.c_str());
    libdecor_frame_unset_capabilities(frame_, LIBDECOR_ACTION_RESIZE);
    FixSize();
    libdecor_frame_map(frame_);
    return true;
  }

  void Resize(int width, int height) override {
    width_ = width;
    height_ = height;
    FixSize();
    // No configure is being answered here, so the commit carries no configuration, only the new
    // size.
    Commit(nullptr);
  }

  int Descriptor() const override {
    const int fd = libdecor_get_fd(context_);
    // Where libdecor listens on the display's own descriptor, the caller already waits there; -1
    // keeps it from being polled twice.
    return fd == wl_display_get_fd(display_) ? -1 : fd;
  }

  // A timeout of 0 handles what is ready and never blocks the caller's loop.
  void Dispatch() override { libdecor_dispatch(context_, 0); }

 private:
  // libdecor's tables have room for later members, which stay null.
  static libdecor_interface MakeInterface() {
    libdecor_interface i{};
    i.error = [](libdecor*, libdecor_error, const char* message) {
      const std::string& program = CurrentProgramIdentity().name;
      std::fprintf(stderr, "%s%sthe window's title bar failed: %s\n", program.c_str(),
                   program.empty() ? "" : ": ", message);
    };
    return i;
  }
  static libdecor_frame_interface MakeFrameInterface() {
    libdecor_frame_interface i{};
    i.configure = [](libdecor_frame*, libdecor_configuration* configuration, void* data) {
      static_cast<DecoratedFrame*>(data)->Configured(configuration);
    };
    i.close = [](libdecor_frame*, void* data) { static_cast<DecoratedFrame*>(data)->events_.closed(); };
    i.commit = [](libdecor_frame*, void* data) {
      wl_surface_commit(static_cast<DecoratedFrame*>(data)->surface_);
    };
    i.dismiss_popup = [](libdecor_frame*, const char*, void*) {};
    return i;
  }

  // Of a size only the program changes, as the compositor-decorated window.
  void FixSize() {
    // Equal minimum and maximum pin the content: at 640 x 480 both limits are 640 x 480.
    libdecor_frame_set_min_content_size(frame_, width_, height_);
    libdecor_frame_set_max_content_size(frame_, width_, height_);
  }

  void Commit(libdecor_configuration* configuration) {
    libdecor_state* state = libdecor_state_new(width_, height_);
    libdecor_frame_commit(frame_, state, configuration);
    libdecor_state_free(state);
  }

  void Configured(libdecor_configuration* configuration) {
    libdecor_window_state window = LIBDECOR_WINDOW_STATE_NONE;
    libdecor_configuration_get_window_state(configuration, &window);
    // The commit acknowledges the configure, so it comes before the owner is told that it may show
    // content. A size suggested by the configuration is not read.
    Commit(configuration);
    events_.configured((window & LIBDECOR_WINDOW_STATE_ACTIVE) != 0);
  }

  wl_display* display_;
  wl_surface* surface_;
  int width_, height_;
  Events events_;
  // libdecor keeps pointers to these tables, so they live as long as the object.
  libdecor_interface interface_ = MakeInterface();
  libdecor_frame_interface frameInterface_ = MakeFrameInterface();
  libdecor* context_ = nullptr;
  libdecor_frame* frame_ = nullptr;
};

}  // namespace

std::unique_ptr<WindowFrame> WindowFrame::Create(wl_display* display, wl_surface* surface, int width,
                                                 int height, Events events) {
  auto frame = std::make_unique<DecoratedFrame>(display, surface, width, height, std::move(events));
  if (!frame->Start()) return nullptr;
  return frame;
}

}  // namespace platform::wayland

#else

namespace platform::wayland {

std::unique_ptr<WindowFrame> WindowFrame::Create(wl_display*, wl_surface*, int, int, Events) {
  return nullptr;
}

}  // namespace platform::wayland

#endif
