/*
 * Answers one question for the script compiler: which number a symbolic name stands for. The names
 * sit in one table inside a single lookup function, which holds no other state and never changes
 * the table after building it. Styles and command ids share the table, so the lookup cannot tell a
 * caller whether a name suits the place it was used in.
 */
#include "tools/rc/style_names.h"

#include <map>

namespace rc {

// The match is exact and case matters: "WS_CHILD" is found, "ws_child" is not. Zero is a real
// answer, as for WS_OVERLAPPED or SS_LEFT, so callers must test whether the optional holds a
// value, not whether the number is nonzero.
std::optional<long> StyleConstant(const std::string& name) {
  // Built on the first call and kept for later ones. Values may repeat, as WS_GROUP and
  // WS_MINIMIZEBOX do, so a number cannot be turned back into one name.
  static const std::map<std::string, long> kConstants = {
      // window styles
      {"WS_OVERLAPPED", 0x00000000L},
      {"WS_POPUP", 0x80000000L},
      {"WS_CHILD", 0x40000000L},
      {"WS_MINIMIZE", 0x20000000L},
      {"WS_VISIBLE", 0x10000000L},
      {"WS_DISABLED", 0x08000000L},
      {"WS_CLIPSIBLINGS", 0x04000000L},
      {"WS_CLIPCHILDREN", 0x02000000L},
      {"WS_MAXIMIZE", 0x01000000L},
      {"WS_CAPTION", 0x00C00000L},
      {"WS_BORDER", 0x00800000L},
      {"WS_DLGFRAME", 0x00400000L},
      {"WS_VSCROLL", 0x00200000L},
      {"WS_HSCROLL", 0x00100000L},
      {"WS_SYSMENU", 0x00080000L},
      {"WS_THICKFRAME", 0x00040000L},
      {"WS_GROUP", 0x00020000L},
      {"WS_TABSTOP", 0x00010000L},
      {"WS_MINIMIZEBOX", 0x00020000L},
      {"WS_MAXIMIZEBOX", 0x00010000L},
      // dialog styles
      {"DS_ABSALIGN", 0x01},
      {"DS_SYSMODAL", 0x02},
      {"DS_LOCALEDIT", 0x20},
      {"DS_SETFONT", 0x40},
      {"DS_MODALFRAME", 0x80},
      {"DS_NOIDLEMSG", 0x100},
      {"DS_CENTER", 0x800},
      // edit styles
      {"ES_LEFT", 0x0000},
      {"ES_CENTER", 0x0001},
      {"ES_RIGHT", 0x0002},
      {"ES_MULTILINE", 0x0004},
      {"ES_UPPERCASE", 0x0008},
      {"ES_LOWERCASE", 0x0010},
      {"ES_PASSWORD", 0x0020},
      {"ES_AUTOVSCROLL", 0x0040},
      {"ES_AUTOHSCROLL", 0x0080},
      {"ES_NOHIDESEL", 0x0100},
      {"ES_OEMCONVERT", 0x0400},
      {"ES_READONLY", 0x0800},
      {"ES_WANTRETURN", 0x1000},
      {"ES_NUMBER", 0x2000},
      // button styles
      {"BS_PUSHBUTTON", 0x00},
      {"BS_DEFPUSHBUTTON", 0x01},
      {"BS_CHECKBOX", 0x02},
      {"BS_AUTOCHECKBOX", 0x03},
      {"BS_RADIOBUTTON", 0x04},
      {"BS_3STATE", 0x05},
      {"BS_AUTO3STATE", 0x06},
      {"BS_GROUPBOX", 0x07},
      {"BS_USERBUTTON", 0x08},
      {"BS_AUTORADIOBUTTON", 0x09},
      {"BS_OWNERDRAW", 0x0B},
      {"BS_LEFTTEXT", 0x20},
      // static styles
      {"SS_LEFT", 0x00},
      {"SS_CENTER", 0x01},
      {"SS_RIGHT", 0x02},
      {"SS_ICON", 0x03},
      {"SS_BLACKRECT", 0x04},
      {"SS_GRAYRECT", 0x05},
      {"SS_WHITERECT", 0x06},
      {"SS_BLACKFRAME", 0x07},
      {"SS_GRAYFRAME", 0x08},
      {"SS_WHITEFRAME", 0x09},
      {"SS_SIMPLE", 0x0B},
      {"SS_LEFTNOWORDWRAP", 0x0C},
      {"SS_NOPREFIX", 0x80},
      // dialog command ids
      {"IDOK", 1},
      {"IDCANCEL", 2},
      {"IDABORT", 3},
      {"IDRETRY", 4},
      {"IDIGNORE", 5},
      {"IDYES", 6},
      {"IDNO", 7},
      {"IDC_STATIC", -1},
  };
  auto found = kConstants.find(name);
  // An unknown name is no error here; the caller decides what to do with it.
  if (found == kConstants.end()) return std::nullopt;
  return found->second;
}

}  // namespace rc
