// Window classes, registered by name; names compare without regard to case.
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "platform/window/window_system.h"

namespace platform::window {

namespace {

std::string Key(LPCSTR name) {
  std::string key;
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (const char* p = name; *p; ++p) key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return key;
}

// Windows keep raw pointers to their class, so each class is allocated separately and stays put
// while the map changes.
std::map<std::string, std::unique_ptr<WindowClass>>& Classes() {
  static std::map<std::string, std::unique_ptr<WindowClass>> classes;
  return classes;
}

}  // namespace

const WindowClass* FindClass(LPCSTR name) {
  // An integer passed as a name is not an address and must not reach Key, which reads through it.
  if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  auto it = Classes().find(Key(name));
  return it == Classes().end() ? nullptr : it->second.get();
}

}  // namespace platform::window

using platform::window::Classes;
using platform::window::FindClass;

BOOL RegisterClass(const WNDCLASS* wc) {
  if (wc == nullptr || wc->lpfnWndProc == nullptr || wc->lpszClassName == nullptr ||
      IS_INTRESOURCE(wc->lpszClassName) || *wc->lpszClassName == '\0' || wc->cbWndExtra < 0 ||
      wc->cbClsExtra < 0 || FindClass(wc->lpszClassName) != nullptr) {
    return FALSE;
  }
  auto cls = std::make_unique<platform::window::WindowClass>();
  cls->wc = *wc;
  cls->name = wc->lpszClassName;
  // Points at the class's own copy, so the caller's string may go away after registration. The
  // class stays at its heap address when cls is moved into the map.
  cls->wc.lpszClassName = cls->name.c_str();
  cls->wc.lpszMenuName = nullptr;
  static BOOL nextAtom = 0xC000;
  cls->atom = nextAtom++;
  // Read before the move below leaves cls empty.
  BOOL atom = cls->atom;
  Classes()[platform::window::Key(wc->lpszClassName)] = std::move(cls);
  return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE /*instance*/) {
  const platform::window::WindowClass* cls = FindClass(className);
  // Erasing a class that windows still point to would leave them with a dangling cls.
  if (cls == nullptr || platform::window::ClassInUse(cls)) return FALSE;
  Classes().erase(platform::window::Key(className));
  return TRUE;
}

// The returned lpszClassName points into the registered class and is valid only until that is
// unregistered.
BOOL GetClassInfo(HINSTANCE /*instance*/, LPCSTR className, WNDCLASS* wc) {
  const platform::window::WindowClass* cls = FindClass(className);
  if (cls == nullptr || wc == nullptr) return FALSE;
  *wc = cls->wc;
  return TRUE;
}
