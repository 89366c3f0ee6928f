#include "shell/password_store.h"

#include <sodium.h>

#include <cstring>

#include "settings/shell_strings.h"

static_assert(kStoredPasswordCapacity == crypto_pwhash_STRBYTES);

namespace {

constexpr char kHashPrefix[] = "$argon2id$";

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

void ReadStoredPassword(LPSTR buffer) {
  GetPrivateProfileString(sharedSection, passwordKey, "", buffer, kStoredPasswordCapacity, profileFile);
}

bool IsPasswordHash(LPCSTR stored) {
  return std::strncmp(stored, kHashPrefix, sizeof kHashPrefix - 1) == 0;
}

bool PasswordMatches(LPCSTR stored, LPCSTR encoded) {
  if (!IsPasswordHash(stored)) return lstrcmpi(stored, encoded) == 0;
  return SodiumReady() && crypto_pwhash_str_verify(stored, encoded, std::strlen(encoded)) == 0;
}

bool StorePassword(LPCSTR encoded, std::string* reason) {
  char hash[crypto_pwhash_STRBYTES] = "";
  if (encoded[0] != 0 &&
      (!SodiumReady() ||
       crypto_pwhash_str_alg(hash, encoded, std::strlen(encoded), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)) {
    *reason = "There is not enough memory to protect the password.";
    return false;
  }
  if (!WritePrivateProfileString(sharedSection, passwordKey, hash, profileFile)) {
    *reason = platform::LastProfileError();
    return false;
  }
  return true;
}
