// The screen-saver password in the shared section of the profile. It is kept as a salted,
// slow hash (Argon2id) of the encoded password; a value without the hash's prefix is an
// encoded password written by an older version, compared as text without regard to case until
// the password is next changed. An absent key or an empty value means that none is set.
#pragma once

#include <cstddef>
#include <string>

#include "platform/windows.h"

// Room for a stored value: a hash string with its terminating zero.
inline constexpr int kStoredPasswordCapacity = 128;

// The stored value (empty when none), into a buffer of kStoredPasswordCapacity. False, the
// buffer empty, when the profile exists but could not be read (platform::LastProfileError).
bool ReadStoredPassword(LPSTR buffer);
bool IsPasswordHash(LPCSTR stored);

enum class PasswordCheck { kMatch, kMismatch, kUnchecked };
// Whether the encoded typed password is the one stored; an empty value matches only an empty
// password. Hashes are checked in constant time. kUnchecked, with the reason in `reason`, when
// the hash could not be computed: it needs its memory (64 MiB) at once.
PasswordCheck CheckPassword(LPCSTR stored, LPCSTR encoded, std::string* reason);
bool PasswordMatches(LPCSTR stored, LPCSTR encoded);
// Stores the hash of the encoded password, or an empty value when it is empty. False, with the
// reason in `reason`, when no hash could be made or the profile could not be written.
bool StorePassword(LPCSTR encoded, std::string* reason);

// Overwrites memory that held a password, in a way the compiler does not leave out.
void WipeSecret(void* data, std::size_t size);
