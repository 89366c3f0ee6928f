// A window's text, styles, procedure and extra bytes.
#include <algorithm>
#include <cstring>

#include "platform/window/internal.h"

using namespace platform::window;

namespace {

// Accepts a slot only if all of T fits: with 8 extra bytes, a WORD at offset 6 passes and one at 7
// fails. The sign is tested before the cast to size_t, which would turn a negative offset into a
// huge one.
template <typename T>
bool ExtraSlot(Window* w, int offset, T** slot) {
  if (w == nullptr || offset < 0 || static_cast<size_t>(offset) + sizeof(T) > w->extra.size()) return false;
  *slot = reinterpret_cast<T*>(w->extra.data() + offset);
  return true;
}

template <typename T>
LONG_PTR ReadExtra(Window* w, int offset) {
  T* slot = nullptr;
  if (!ExtraSlot(w, offset, &slot)) return 0;
  T value;
  // Offsets are in bytes and may be unaligned for T, so the value is copied rather than read
  // through the pointer.
  std::memcpy(&value, slot, sizeof(T));
  return static_cast<LONG_PTR>(value);
}

// Keeps only the bits that fit T and returns the former value. A refused offset also returns 0, so
// callers cannot tell it from a former value of 0.
template <typename T>
LONG_PTR WriteExtra(Window* w, int offset, LONG_PTR value) {
  T* slot = nullptr;
  if (!ExtraSlot(w, offset, &slot)) return 0;
  LONG_PTR previous = ReadExtra<T>(w, offset);
  T v = static_cast<T>(value);
  std::memcpy(slot, &v, sizeof(T));
  return previous;
}

}  // namespace

void SetWindowText(HWND hwnd, LPCSTR text) {
  // Goes through the window procedure, so a control can react to or replace its text. A null text
  // is sent as an empty string.
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  // Leaves a valid empty string when the window does not exist or its procedure writes nothing.
  buffer[0] = '\0';
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int GetClassName(HWND hwnd, LPSTR buffer, int capacity) {
  Window* w = Find(hwnd);
  if (w == nullptr || buffer == nullptr || capacity <= 0) return 0;
  // One byte is kept for the terminator: \"Button\" with a capacity of 4 gives \"But\" and returns
  // 3. The name keeps the case it was registered with.
  size_t n = std::min(w->cls->name.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, w->cls->name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// Extra bytes are addressed by byte offset; a long takes the size of a pointer so that
// procedures and handles fit.
LONG_PTR GetWindowLong(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID:
      return w->id;
    case GWL_USERDATA:
      return w->userData;
    case GWW_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWW_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    default:
      // Other negative indexes land here too and give 0, because ExtraSlot refuses them.
      return ReadExtra<LONG_PTR>(w, index);
  }
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  // Read before any change, since most cases below return it.
  LONG_PTR previous = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      // Send calls the procedure without a null check, so a zero value is ignored.
      if (value != 0) w->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWL_STYLE:
      // Only stores the bits: the client rectangle keeps its old insets until SetGeometry runs
      // again, and nothing is repainted.
      w->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      w->exStyle = static_cast<DWORD>(value);
      return previous;
    case GWL_ID:
      w->id = static_cast<int>(value);
      return previous;
    case GWL_USERDATA:
      w->userData = value;
      return previous;
    case GWW_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWW_HWNDPARENT:
      // The parent cannot be changed this way; the value is dropped.
      return 0;
    default:
      return WriteExtra<LONG_PTR>(w, index, value);
  }
}

LONG_PTR GetWindowWord(HWND hwnd, int index) {
  // Negative indexes name the window's own fields, which are handled at full width, not cut to 16
  // bits.
  if (index < 0) return GetWindowLong(hwnd, index);
  return ReadExtra<WORD>(Find(hwnd), index);
}

LONG_PTR SetWindowWord(HWND hwnd, int index, LONG_PTR value) {
  if (index < 0) return SetWindowLong(hwnd, index, value);
  // A null window needs no check here, as ExtraSlot refuses it.
  return WriteExtra<WORD>(Find(hwnd), index, value);
}
