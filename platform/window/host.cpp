// The host interface the drivers see, on the window system's own calls.
#include "platform/backend/host.h"

#include "platform/window/internal.h"

namespace platform::host {

void ScreenChanged() {
  window::ScreenChanged();
}

void ScreenDamaged(int left, int top, int right, int bottom) {
  window::MarkScreenDirty(window::MakeRect(left, top, right, bottom));
}

void PresentFrame() {
  window::PresentFrame();
}

void ReleaseScreen() {
  window::ReleaseScreen();
}

void ApplyPointerShape() {
  window::ApplyCursor();
}

}  // namespace platform::host
