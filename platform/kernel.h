// KERNEL services: the module's resources, global memory, profile files and string helpers.
#pragma once

#include <cstdarg>

#include "platform/wintypes.h"

// Resource types, as the numbers Windows gives them.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// Resources. Names and types match without regard to case; "#123" means the number 123.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);  // read-only memory
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
BOOL FreeResource(HGLOBAL resource);
// Copies the string, cut to capacity - 1 characters, and returns its length (0 when absent).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int capacity);
// A monochrome device bitmap from a 1-bit BITMAP resource; NULL when absent or malformed.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// The icon of an ICON resource; icons live until the program ends and are never destroyed.
// A null instance asks for a system icon (IDI_*), see platform::RegisterSystemIcon.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HINSTANCE GetModuleHandle(LPCSTR moduleName);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR procName);  // the module exports nothing: NULL

// Global memory. Blocks are always zero-filled, whatever the flags say.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);                   // NULL on failure
LPVOID GlobalLock(HGLOBAL block);                               // NULL for an invalid handle
BOOL GlobalUnlock(HGLOBAL block);                               // TRUE while still locked
HGLOBAL GlobalFree(HGLOBAL block);                              // NULL on success
DWORD GlobalSize(HGLOBAL block);                                // 0 for an invalid handle
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);  // NULL on failure; never moves a locked block
void hmemcpy(void* destination, const void* source, LONG bytes);

// Profile files. The file name is a bare name ("control.ini"), resolved to the user's
// configuration folder (platform/identity.h): the folder the program's variable names, else
// $XDG_CONFIG_HOME/<name>, else ~/.config/<name>. Names holding a path separator or ".." are
// refused.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
// A null key lists the section's keys, a null section the file's sections: each name ends with
// a zero, the list with one more.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR file);
// A null key deletes the section, a null value the key. The file is replaced atomically; FALSE
// when it could not be written (platform::LastProfileError says why), the old file then intact.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// Strings, in the Windows character set (code page 1252).
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
int lstrlen(LPCSTR text);
int lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR AnsiUpper(LPSTR text);
UINT AnsiUpperBuff(LPSTR text, UINT length);
// %d %i %u %x %X %c %s with the l prefix, flags '-' and '0', width and precision. Writes at most
// 1024 bytes including the terminating zero; returns the number of characters written.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments);

namespace platform {

// Blocks alive in global memory, loaded resources included: for leak checks.
int GlobalBlockCount();
// Why the last profile call failed, as text ("" after a success). A read of a file that
// exists but cannot be read gives the defaults and sets it: that file is not an empty one.
// Profile files and their folder must belong to the user (or root) and be writable by no one
// else, as ssh wants its own; any other is refused, read or written.
const char* LastProfileError();
// Gathers the writes to one profile file into a single replacement of it, so that a crash
// leaves all of them or none: until EndProfileBatch, WritePrivateProfileString edits the file
// as read by BeginProfileBatch and reads of it see the edits. EndProfileBatch writes the file
// when anything changed; FALSE when it could not be read at the beginning or written at the
// end (LastProfileError says why), the file then unchanged. One batch is open at a time.
void BeginProfileBatch(LPCSTR file);
BOOL EndProfileBatch();
// FALSE, with the reason in LastProfileError, when the profile file or its folder is owned by
// another user or writable by others, and so refused; missing ones pass.
BOOL ProfileSafelyOwned(LPCSTR file);

// An icon's pixels, 0xAARRGGBB, rows top-down; alpha 0 where the icon is transparent.
struct IconImage {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;
};
IconImage GetIconImage(HICON icon);  // width 0 for an unknown handle
HICON CreateIconFromPixels(int width, int height, const std::uint32_t* argb);
// Makes LoadIcon(NULL, id) return the icon (for the system icons IDI_*).
void RegisterSystemIcon(LPCSTR id, HICON icon);

}  // namespace platform
