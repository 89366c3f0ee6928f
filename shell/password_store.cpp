/*
 * Keeps the saver password in the profile and checks typed ones against it. StorePassword turns
 * the encoded text into an Argon2id string and writes it; ReadStoredPassword fetches the value,
 * and CheckPassword chooses hash or text comparison by its prefix. Hashing and checking a hash
 * both need libsodium started, so each goes through SodiumReady first.
 */
#include "shell/password_store.h"

#include <sodium.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "settings/shell_strings.h"

// ReadStoredPassword's buffer is as long as the longest hash string, so a stored hash is not cut
// short.
static_assert(kStoredPasswordCapacity == crypto_pwhash_STRBYTES);

namespace {

constexpr char kHashPrefix[] = "$argon2id$";

// sodium_init returns 1 when it already ran, which counts as ready. The static keeps the first
// answer, so a failure lasts for the whole run.
bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The memory that the hash's parameters ask for ("m=" in KiB); 0 when it does not say.
std::size_t HashMemory(LPCSTR stored) {
  // In "$m=65536,t=2" the number starts after three characters and ends at the comma: 65536 KiB
  // times 1024 is 64 MiB.
  const char* m = std::strstr(stored, "$m=");
  return m == nullptr ? 0 : static_cast<std::size_t>(std::strtoul(m + 3, nullptr, 10)) * 1024;
}

// Whether the hash's memory could be had now. The hash function fails alike for a wrong
// password and for memory it could not get; this tells the two apart.
bool MemoryAvailable(std::size_t bytes) {
  if (bytes == 0) return true;
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  munmap(block, bytes);
  return true;
}

std::string NoMemoryReason(std::size_t bytes) {
  return "There is not enough memory to check it: " + std::to_string(bytes >> 20) + " MiB are needed.";
}

}  // namespace

bool ReadStoredPassword(LPSTR buffer) {
  GetPrivateProfileString(sharedSection, passwordKey, "", buffer, kStoredPasswordCapacity, profileFile);
  // An empty buffer alone could also mean that no password is set; the error text tells a failed
  // read from that.
  if (*platform::LastProfileError() == 0) return true;
  buffer[0] = 0;
  return false;
}

bool IsPasswordHash(LPCSTR stored) {
  return std::strncmp(stored, kHashPrefix, sizeof kHashPrefix - 1) == 0;
}

PasswordCheck CheckPassword(LPCSTR stored, LPCSTR encoded, std::string* reason) {
  // An empty value has no prefix either, so it is compared here as text.
  if (!IsPasswordHash(stored))
    return lstrcmpi(stored, encoded) == 0 ? PasswordCheck::kMatch : PasswordCheck::kMismatch;
  if (!SodiumReady()) {
    *reason = "The password library could not be started.";
    return PasswordCheck::kUnchecked;
  }
  const std::size_t memory = HashMemory(stored);
  if (!MemoryAvailable(memory)) {
    *reason = NoMemoryReason(memory);
    return PasswordCheck::kUnchecked;
  }
  if (crypto_pwhash_str_verify(stored, encoded, std::strlen(encoded)) == 0) return PasswordCheck::kMatch;
  // The memory may have gone since the first probe, so a failed verification counts as a wrong
  // password only if the probe still succeeds.
  if (!MemoryAvailable(memory)) {
    *reason = NoMemoryReason(memory);
    return PasswordCheck::kUnchecked;
  }
  return PasswordCheck::kMismatch;
}

bool PasswordMatches(LPCSTR stored, LPCSTR encoded) {
  std::string reason;
  return CheckPassword(stored, encoded, &reason) == PasswordCheck::kMatch;
}

bool StorePassword(LPCSTR encoded, std::string* reason) {
  char hash[crypto_pwhash_STRBYTES] = "";
  // An empty password skips the hashing and leaves `hash` empty, which is what gets written.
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

void WipeSecret(void* data, std::size_t size) {
  sodium_memzero(data, size);
}
