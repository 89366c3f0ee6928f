// The pointer's shape and visibility, and moving it from the program.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/backend/input.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

// The system cursors are fixed objects; their addresses are the handles.
struct SystemCursor {
  PointerShape shape;
};
SystemCursor arrowCursor{PointerShape::kArrow};
SystemCursor waitCursor{PointerShape::kWait};

HCURSOR Handle(SystemCursor& c) {
  return reinterpret_cast<HCURSOR>(&c);
}

struct CursorState {
  HCURSOR current = Handle(arrowCursor);
  // Hides and shows nest: the pointer is visible while this is 0 or more, so two hides need two
  // shows.
  int showCount = 0;
};

CursorState& DisplayedCursor() {
  static CursorState state;
  return state;
}

}  // namespace

// Reduces the state to one shape for the backend: none for a negative count or a null cursor, the
// wait shape for that one handle, the arrow for any other handle.
void ApplyCursor() {
  CursorState& c = DisplayedCursor();
  PointerShape shape = PointerShape::kNone;
  if (c.showCount >= 0 && c.current != nullptr) {
    shape = c.current == Handle(waitCursor) ? PointerShape::kWait : PointerShape::kArrow;
  }
  CurrentBackend().SetPointerShape(shape);
}

}  // namespace platform::window

using namespace platform::window;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance != nullptr || !IS_INTRESOURCE(name)) return nullptr;  // the module has no cursors
  if (name == IDC_WAIT) return Handle(waitCursor);
  // These three names share one handle, so comparing handles cannot tell them apart.
  if (name == IDC_ARROW || name == IDC_IBEAM || name == IDC_CROSS) return Handle(arrowCursor);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = DisplayedCursor().current;
  DisplayedCursor().current = cursor;
  // MouseMove has a window asked for its cursor on every uncaptured move; setting the same one
  // again does not reach the backend.
  if (cursor != previous) ApplyCursor();
  return previous;
}

int ShowCursor(BOOL show) {
  DisplayedCursor().showCount += show ? 1 : -1;
  ApplyCursor();
  return DisplayedCursor().showCount;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  *point = CursorPosition();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  platform::input::SetPointerPosition(x, y);  // clamps to the screen
  // Read back because x and y may have been clamped: the backend's pointer must land where
  // CursorPosition now reports it.
  POINT p = CursorPosition();
  platform::CurrentBackend().WarpCursor(p.x, p.y);
  return TRUE;
}
