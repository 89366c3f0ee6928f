// The system menu's item states, and the caption bar's text and system-menu box.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/draw.h"
#include "platform/window/frame.h"
#include "platform/window/window_system.h"

namespace platform::dialog {

namespace {

// Keeps a grayed or disabled state for each system-menu command of a window and draws the
// caption's text and menu box. GetSystemMenu creates a window's record on first request, and the
// HMENU it returns is an address inside that record. EnableMenuItem and GetMenuState find the
// record again through Item, while CloseGrayed looks it up by window. The order of this table is
// also what MF_BYPOSITION counts, so position 5 is SC_CLOSE.
constexpr UINT kItems[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_TASKLIST};

struct Menu {
  HMENU__ handle{};
  HWND owner = nullptr;
  std::map<UINT, UINT> states;  // command -> MF_GRAYED | MF_DISABLED
};

// Records are held by pointer because their addresses serve as handles and must not move.
std::map<HWND, std::unique_ptr<Menu>>& Menus() {
  static std::map<HWND, std::unique_ptr<Menu>> menus;
  return menus;
}

// Compares addresses without following the handle, so null or an unknown value just finds nothing.
// A record whose window is gone counts as not found.
Menu* FindMenu(HMENU handle) {
  for (auto& [hwnd, menu] : Menus()) {
    if (&menu->handle == handle) return IsWindow(hwnd) ? menu.get() : nullptr;
  }
  return nullptr;
}

void ResetItems(Menu& menu) {
  menu.states.clear();
  for (UINT item : kItems) menu.states[item] = 0;
}

// The pointer leads into the record's map and is good only until the items are reset or the record
// is erased. Null means an unknown handle, command or position.
UINT* Item(HMENU handle, UINT item, UINT flags) {
  Menu* menu = FindMenu(handle);
  if (menu == nullptr) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= std::size(kItems)) return nullptr;
    item = kItems[item];
  }
  auto it = menu->states.find(item);
  return it == menu->states.end() ? nullptr : &it->second;
}

void PaintCaption(HDC dc, const RECT& caption, const char* title, bool active) {
  // The text is centred in the bar to the right of the system-menu box.
  RECT box = caption;
  // Skips a square as wide as the bar is high, plus the one-pixel line that DrawSystemMenuBox puts
  // beside it.
  box.left = static_cast<std::int16_t>(box.left + (caption.bottom - caption.top) + 1);
  COLORREF colour = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
  DrawTextIn(dc, text::GetFont(8, true), title, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
             colour);
}

}  // namespace

// A window whose menu was never requested has no record and counts as not grayed.
bool CloseGrayed(HWND hwnd) {
  auto it = Menus().find(hwnd);
  return it != Menus().end() && (it->second->states[SC_CLOSE] & (MF_GRAYED | MF_DISABLED)) != 0;
}

// Handles given out for this window's menu stop working here.
void ForgetSystemMenu(HWND hwnd) {
  Menus().erase(hwnd);
}

void InstallCaptionPainter() {
  window::SetCaptionPainter(PaintCaption);
}

void DrawSystemMenuBox(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // WS_CAPTION consists of two bits, one of which is WS_BORDER, so the whole mask is compared: a
  // border alone is no caption.
  if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) return;
  RECT in = window::FrameInsets(style, static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)));
  HDC dc = GetWindowDC(hwnd);
  if (dc == nullptr) return;
  // Insets of 4 at the left and 23 at the top give 18: the box spans 4 to 22 and its separator
  // takes pixel 22.
  int side = in.top - in.left - 1;  // the bar's height, without the line under it
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  RECT box{in.left, in.left, s(in.left + side), s(in.left + side)};
  FillSolid(dc, box, GetSysColor(COLOR_BTNFACE));
  FillSolid(dc, RECT{box.right, box.top, s(box.right + 1), box.bottom}, GetSysColor(COLOR_WINDOWFRAME));
  // The bar of the box: white with a black outline and a grey shadow.
  int cx = box.left + side / 2, cy = box.top + side / 2;
  RECT bar{s(cx - 6), s(cy - 2), s(cx + 6), s(cy + 1)};
  // The shadow is the bar moved one pixel right and down. Painted first, it shows only along the
  // right and bottom edges.
  FillSolid(dc, RECT{s(bar.left + 1), s(bar.top + 1), s(bar.right + 1), s(bar.bottom + 1)},
            GetSysColor(COLOR_BTNSHADOW));
  FillSolid(dc, bar, RGB(255, 255, 255));
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FrameRect(dc, &bar, black);
  DeleteObject(black);
  ReleaseDC(hwnd, dc);
}

}  // namespace platform::dialog

using namespace platform::dialog;

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return nullptr;
  auto& menus = Menus();
  // Clears out records of destroyed windows before adding one; live records keep their addresses.
  std::erase_if(menus, [](const auto& entry) { return !IsWindow(entry.first); });
  auto& menu = menus[hwnd];
  if (!menu) {
    menu = std::make_unique<Menu>();
    menu->owner = hwnd;
    ResetItems(*menu);
  }
  if (revert) {
    ResetItems(*menu);
    return nullptr;
  }
  return &menu->handle;
}

// Only the two state bits are kept, so MF_ENABLED, being 0, clears both and MF_BYPOSITION is not
// stored. An enabled item gives 0 as its previous state, distinct from the -1 for a missing one.
int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  UINT* state = Item(menu, item, flags);
  if (state == nullptr) return -1;
  int previous = static_cast<int>(*state);
  *state = flags & (MF_GRAYED | MF_DISABLED);
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  UINT* state = Item(menu, item, flags);
  // The failure value has every bit set, so callers must compare with it before testing MF_GRAYED.
  return state != nullptr ? *state : static_cast<UINT>(-1);
}
