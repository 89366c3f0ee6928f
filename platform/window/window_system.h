// The window system's state: classes, the window tree, the queue, timers, focus. One thread
// owns it all. Internal to the platform; the dialog module builds its modal loops on it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixel_allocator.h"
#include "platform/surface.h"
#include "platform/user.h"

namespace platform::window {

struct WindowClass {
  WNDCLASS wc{};
  std::string name;
  BOOL atom = 0;
};
const WindowClass* FindClass(LPCSTR name);  // case-insensitive; NULL when unknown
bool ClassInUse(const WindowClass* cls);

// The pixels of one top-level window, frame included. Children draw into their top-level
// window's store; the compositor copies stores to the screen in z-order. While the window is
// the only one shown and covers the screen exactly, the store is the screen's own memory
// (`own` empty), so there is nothing to copy.
struct BackingStore {
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> own;
  std::uint32_t* pixels = nullptr;  // own.data(), or the screen's memory
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels from one row to the next

  std::uint32_t* Row(int y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;  // WS_CHILD windows only
  HWND owner = nullptr;   // other windows only
  int id = 0;
  RECT rect{};        // window rectangle: screen coordinates for top-level, parent client for children
  RECT clientRect{};  // client area inside rect, relative to rect's top left
  std::string text;
  std::vector<std::uint8_t> extra;
  LONG_PTR userData = 0;
  std::vector<HWND> children;  // z-order, topmost first
  bool destroying = false;
  // Pending paint: bounding box of the update region, client coordinates.
  bool hasUpdate = false;
  RECT update{};
  bool erase = false;
  std::unique_ptr<BackingStore> store;  // top-level windows only
};

Window* Find(HWND hwnd);
// Top-level windows, bottom of the z-order first.
const std::vector<HWND>& TopLevelOrder();
Window* TopLevelOf(Window* w);
// The window's client rectangle in the coordinates of its top-level window's store, and the
// part of it that its ancestors leave visible.
RECT ClientInStore(const Window* w);
RECT VisibleClientInStore(const Window* w);
RECT WindowInStore(const Window* w);
// Screen rectangle of the whole window.
RECT ScreenRect(const Window* w);
bool ReallyVisible(const Window* w);  // it and every ancestor visible
void RaiseInZOrder(Window* w);

// Frame metrics for a style: the client rectangle inset from the window rectangle.
RECT FrameInsets(DWORD style, DWORD exStyle);

// Messages.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Rectangles.
RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);
bool IsEmpty(const RECT& r);
RECT Offset(const RECT& r, int dx, int dy);
RECT MakeRect(int left, int top, int right, int bottom);  // clamped to 16 bits

}  // namespace platform::window
