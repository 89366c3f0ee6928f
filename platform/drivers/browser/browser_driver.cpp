#include "platform/drivers/browser/browser_driver.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <variant>

#include "platform/backend/cp1252.h"
#include "platform/backend/input.h"
#include "platform/backend/key_codes.h"
#include "platform/drivers/browser/browser_keymap.h"
#include "platform/drivers/browser/web_audio_output.h"
#include "platform/prerendered.h"
#include "platform/virtual_keys.h"

// clang-format off
// The canvas takes the page's size in device pixels; 0 when there is no canvas.
EM_JS(int, marbeck_canvas_fit, (int* width, int* height), {
  const canvas = document.getElementById('screen');
  if (!canvas) return 0;
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  HEAP32[width >> 2] = w;
  HEAP32[height >> 2] = h;
  return 1;
});

// Rows of 0x00RRGGBB become the canvas's R, G, B, A bytes, one rectangle at a time.
EM_JS(void, marbeck_canvas_paint, (const std::uint32_t* pixels, int pitch, const RECT* rects, int count), {
  const canvas = document.getElementById('screen');
  if (!canvas) return;
  const context = canvas.getContext('2d', {alpha : false});
  for (let i = 0; i < count; ++i) {
    const r = (rects >> 1) + i * 4;
    const left = HEAP16[r], top = HEAP16[r + 1], right = HEAP16[r + 2], bottom = HEAP16[r + 3];
    const w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) continue;
    const image = context.createImageData(w, h);
    const out = new Uint32Array(image.data.buffer);
    const base = (pixels >> 2);
    let o = 0;
    for (let y = top; y < bottom; ++y) {
      let at = base + y * pitch + left;
      for (let x = 0; x < w; ++x, ++at) {
        const p = HEAPU32[at];
        out[o++] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
      }
    }
    context.putImageData(image, left, top);
  }
  // For tools/measure_web.sh: when the first frame was shown, from the start of the page's load.
  if (!Module.marbeckFirstPaint) Module.marbeckFirstPaint = performance.now();
});

// Sleeps until input wakes it or `ms` has passed (negative: no limit), and then until the next
// animation frame: the browser runs none while the tab is hidden.
EM_ASYNC_JS(void, marbeck_wait, (double ms), {
  await new Promise(resolve => {
    let timer = 0;
    const done = () => {
      clearTimeout(timer);
      Module.marbeckWake = null;
      resolve();
    };
    Module.marbeckWake = done;
    if (ms >= 0) timer = setTimeout(() => requestAnimationFrame(done), ms);
  });
});

EM_JS(void, marbeck_wake, (), {
  if (Module.marbeckWake) Module.marbeckWake();
});

EM_JS(void, marbeck_set_cursor, (int shape), {
  const canvas = document.getElementById('screen');
  if (canvas) canvas.style.cursor = [ 'none', 'default', 'wait' ][shape];
});
// clang-format on

namespace platform {

namespace {

struct KeyInput {
  input::Key key;
  std::string text;  // what the key typed, in UTF-8
};
struct MoveInput {
  int x, y;
};
struct ButtonInput {
  input::Button button;
  bool down;
  int x, y, clicks;
};
struct FocusInput {
  bool active;
};
struct ResizeInput {};
using Event = std::variant<KeyInput, MoveInput, ButtonInput, FocusInput, ResizeInput>;

// Filled by the page's events, which the browser delivers while the program sleeps in Wait;
// emptied into the window system by Poll.
std::deque<Event>& Pending() {
  static std::deque<Event> events;
  return events;
}

void Queue(Event event) {
  Pending().push_back(std::move(event));
  marbeck_wake();
}

// A second press within this time and distance of the first is a double click.
constexpr double kDoubleClickMs = 500;
constexpr int kDoubleClickPixels = 4;

class BrowserDriver final : public Driver {
 public:
  BrowserDriver() {
    marbeck_canvas_fit(&width_, &height_);
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, true, &BrowserDriver::OnKey);
    emscripten_set_keyup_callback(window, this, true, &BrowserDriver::OnKey);
    emscripten_set_mousemove_callback("#screen", this, true, &BrowserDriver::OnMouse);
    emscripten_set_mousedown_callback("#screen", this, true, &BrowserDriver::OnMouse);
    emscripten_set_mouseup_callback("#screen", this, true, &BrowserDriver::OnMouse);
    emscripten_set_focus_callback(window, this, true, &BrowserDriver::OnFocus);
    emscripten_set_blur_callback(window, this, true, &BrowserDriver::OnFocus);
    emscripten_set_resize_callback(window, this, true, &BrowserDriver::OnResize);
  }

  ~BrowserDriver() override {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, true, nullptr);
    emscripten_set_keyup_callback(window, nullptr, true, nullptr);
    emscripten_set_mousemove_callback("#screen", nullptr, true, nullptr);
    emscripten_set_mousedown_callback("#screen", nullptr, true, nullptr);
    emscripten_set_mouseup_callback("#screen", nullptr, true, nullptr);
    emscripten_set_focus_callback(window, nullptr, true, nullptr);
    emscripten_set_blur_callback(window, nullptr, true, nullptr);
    emscripten_set_resize_callback(window, nullptr, true, nullptr);
    Pending().clear();
  }

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  DWORD Now() override { return static_cast<DWORD>(static_cast<std::uint64_t>(emscripten_get_now())); }

  void Poll() override {
    while (!Pending().empty()) {
      Event event = std::move(Pending().front());
      Pending().pop_front();
      std::visit([this](auto& e) { Deliver(e); }, event);
    }
  }

  bool Wait(DWORD timeoutMs) override {
    if (Pending().empty()) marbeck_wait(timeoutMs == kForever ? -1.0 : static_cast<double>(timeoutMs));
    Poll();
    return true;
  }

  bool ShowsFrames() const override { return true; }
  void Present(const Surface& screen, std::span<const RECT> rects) override { PaintCanvas(screen, rects); }
  void SetPointerShape(PointerShape shape) override { marbeck_set_cursor(static_cast<int>(shape)); }
  // A page cannot move the pointer; the move is reported back as a real pointer would.
  void WarpCursor(int x, int y) override { Queue(MoveInput{x, y}); }
  // The canvas follows the page, never the program.
  bool ResizeScreen(int, int) override { return false; }
  sound::OutputDevice& SoundOutput() override { return sound_; }
  // Where the pointer is, the page knows only once it moves over the canvas.
  void Started() override { input::PointerUnknown(); }
  // The screen's pixels are the device's, so dialogs grow with its pixel ratio, in the steps
  // that the page has glyphs for.
  int DotsPerInch() const override {
    const double wanted = 96 * emscripten_get_device_pixel_ratio();
    int dotsPerInch = prerendered::kDotsPerInchSteps[0];
    for (int step : prerendered::kDotsPerInchSteps)
      if (step <= wanted + 0.5) dotsPerInch = step;
    return dotsPerInch;
  }
  // Nothing frames the page's windows: dialogs keep their own captions.
  bool WindowsManaged() const override { return false; }

 private:
  void Deliver(const KeyInput& e) {
    input::KeyEvent(e.key);
    if (e.key.down && !e.text.empty())
      for (char c : Utf8ToCp1252(e.text)) input::CharEvent(static_cast<BYTE>(c));
  }
  void Deliver(const MoveInput& e) { input::MouseMove(e.x, e.y); }
  void Deliver(const ButtonInput& e) { input::MouseButton(e.button, e.down, e.x, e.y, e.clicks); }
  void Deliver(const FocusInput& e) { input::AppActivation(e.active); }
  void Deliver(const ResizeInput&) {
    int width = width_, height = height_;
    marbeck_canvas_fit(&width, &height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    input::ScreenResized();
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    UINT vk = VirtualKeyOfDomKey(e->code, e->key);
    if (vk == 0) return false;
    ScanCode scan = ScanCodeOf(vk);
    KeyInput key{input::Key{vk, scan.code, scan.extended, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0},
                 {}};
    // A key's meaning is text when it is one character, with no Ctrl, Alt or system key held.
    const bool printable = !e->ctrlKey && !e->altKey && !e->metaKey && e->key[0] != 0 &&
                           (static_cast<unsigned char>(e->key[0]) >= 0x80 || e->key[1] == 0);
    if (printable && std::string_view(e->key).size() <= 4) key.text = e->key;
    Queue(std::move(key));
    // The browser's own keys stay the browser's.
    return !(e->ctrlKey || e->metaKey || vk == VK_F5 || vk == VK_F11 || vk == VK_F12);
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* backend = static_cast<BrowserDriver*>(self);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int x = static_cast<int>(std::lround(e->targetX * ratio));
    const int y = static_cast<int>(std::lround(e->targetY * ratio));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      Queue(MoveInput{x, y});
      return false;
    }
    if (e->button > 2) return false;
    const input::Button button = e->button == 2   ? input::Button::kRight
                                 : e->button == 1 ? input::Button::kMiddle
                                                  : input::Button::kLeft;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    int clicks = 1;
    if (down) {
      const bool again = e->timestamp - backend->lastPress_ < kDoubleClickMs &&
                         std::abs(x - backend->lastX_) <= kDoubleClickPixels &&
                         std::abs(y - backend->lastY_) <= kDoubleClickPixels;
      clicks = again && backend->lastClicks_ == 1 ? 2 : 1;
      backend->lastPress_ = e->timestamp;
      backend->lastX_ = x;
      backend->lastY_ = y;
      backend->lastClicks_ = clicks;
    }
    Queue(ButtonInput{button, down, x, y, clicks});
    return true;
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    Queue(FocusInput{type == EMSCRIPTEN_EVENT_FOCUS});
    return false;
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    Queue(ResizeInput{});
    return false;
  }

  int width_ = 640;
  int height_ = 480;
  double lastPress_ = -1e9;
  int lastX_ = 0, lastY_ = 0, lastClicks_ = 0;
  sound::WebAudioOutput sound_;
};

}  // namespace

namespace browser {

bool Available(const DriverTarget&) {
  return true;
}

std::unique_ptr<Driver> Create(const DriverTarget&, std::string*, BackendFailure*) {
  return std::make_unique<BrowserDriver>();
}

}  // namespace browser

void PaintCanvas(const Surface& screen, std::span<const RECT> rects) {
  marbeck_canvas_paint(screen.pixels, screen.pitch, rects.data(), static_cast<int>(rects.size()));
}

void DiscardPendingInput() {
  // A resize is no input: the screen must still follow the canvas.
  std::erase_if(Pending(), [](const Event& e) { return !std::holds_alternative<ResizeInput>(e); });
}

}  // namespace platform
