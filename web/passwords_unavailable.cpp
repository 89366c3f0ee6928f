// The page keeps no password: there is nothing in it to lock. Its dialogs say so when asked to
// set one, and no stored one is ever read.
#include <cstring>

#include "shell/password_store.h"

namespace {
constexpr const char* kUnavailable = "Passwords are not kept in the browser: the page locks nothing.";
}  // namespace

bool ReadStoredPassword(LPSTR buffer) {
  buffer[0] = 0;
  return true;
}

bool IsPasswordHash(LPCSTR) {
  return false;
}

PasswordCheck CheckPassword(LPCSTR, LPCSTR, std::string* reason) {
  *reason = kUnavailable;
  return PasswordCheck::kUnchecked;
}

bool PasswordMatches(LPCSTR, LPCSTR) {
  return false;
}

bool StorePassword(LPCSTR, std::string* reason) {
  *reason = kUnavailable;
  return false;
}

void WipeSecret(void* data, std::size_t size) {
  explicit_bzero(data, size);
}
