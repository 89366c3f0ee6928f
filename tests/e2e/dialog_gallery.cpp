// The gallery dialog through the SDL2 backend in an ordinary window, for the end-to-end test:
// prints where its controls are once shown ("ready") and what it read when it ended.
#include <cstdio>
#include <string>

#include "platform/backend/backend.h"
#include "platform/identity.h"
#include "platform/windows.h"
#include "tests/support/dialog_gallery.h"

namespace {

BOOL CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  BOOL handled = gallery::GalleryProc(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    for (int id : {static_cast<int>(gallery::kComics), static_cast<int>(gallery::kNested), IDOK}) {
      RECT r;
      GetWindowRect(GetDlgItem(dialog, id), &r);
      std::printf("control %d %d %d\n", id, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    std::printf("ready\n");
    std::fflush(stdout);
  }
  return handled;
}

}  // namespace

int main() {
  platform::SetProgramIdentity({.name = "gallery", .configVariable = "", .windowTitle = "gallery"});
  platform::BackendOptions options;
  options.target.window = true;
  options.target.width = 640;
  options.target.height = 480;
  std::string error;
  if (!platform::InitBackend(options, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  platform::DialogTemplate t = gallery::Template();
  int result = DialogBoxIndirectParam(nullptr, &t, nullptr, Proc, 0);
  const gallery::Results& r = gallery::results;
  std::printf("result=%d bubbles=%d password=%s delay=%s sound=%d comics=%d nested=%d\n", result, r.bubbles,
              r.password.c_str(), r.delay.c_str(), r.sound, r.comics, r.nestedResult);
  std::fflush(stdout);
  platform::ShutdownBackend();
  return 0;
}
