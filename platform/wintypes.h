// The basic types of the Windows interface that the saver is written against: integers,
// handles, rectangles, messages and the procedure types. Values and layouts follow Windows;
// sizes follow 32-bit Windows where a 16-bit field could not hold a modern screen's numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#define CALLBACK
#define WINAPI
#define FAR
#define NEAR
#define PASCAL
#define EXPORT

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using BOOL = int;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are opaque pointers of distinct types, as with Windows' STRICT definitions; the
// platform hands them out from its own tables and checks them when they come back.
#define MARBECK_DECLARE_HANDLE(name) \
  struct name##__ {                  \
    int unused;                      \
  };                                 \
  using name = name##__*

MARBECK_DECLARE_HANDLE(HWND);
MARBECK_DECLARE_HANDLE(HDC);
MARBECK_DECLARE_HANDLE(HBITMAP);
MARBECK_DECLARE_HANDLE(HPALETTE);
MARBECK_DECLARE_HANDLE(HRGN);
MARBECK_DECLARE_HANDLE(HBRUSH);
MARBECK_DECLARE_HANDLE(HPEN);
MARBECK_DECLARE_HANDLE(HFONT);
MARBECK_DECLARE_HANDLE(HICON);
MARBECK_DECLARE_HANDLE(HMENU);
MARBECK_DECLARE_HANDLE(HINSTANCE);
MARBECK_DECLARE_HANDLE(HRSRC);
MARBECK_DECLARE_HANDLE(HHOOK);
#undef MARBECK_DECLARE_HANDLE

using HANDLE = void*;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HCURSOR = HICON;
using HMODULE = HINSTANCE;

// Rectangles and points hold signed 16-bit coordinates; right and bottom are exclusive.
struct RECT {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
};
using LPRECT = RECT*;

struct POINT {
  std::int16_t x;
  std::int16_t y;
};

struct SIZE {
  std::int16_t cx;
  std::int16_t cy;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT(CALLBACK*)(int, WPARAM, LPARAM);
using FARPROC = void(CALLBACK*)();

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
  return static_cast<BYTE>(c);
}
constexpr BYTE GetGValue(COLORREF c) {
  return static_cast<BYTE>(c >> 8);
}
constexpr BYTE GetBValue(COLORREF c) {
  return static_cast<BYTE>(c >> 16);
}

constexpr WORD LOWORD(std::uintptr_t v) {
  return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LPARAM MAKELONG(WORD lo, WORD hi) {
  return MAKELPARAM(lo, hi);
}
// Resource ids given as numbers travel in a name pointer, as in Windows.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
  return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
