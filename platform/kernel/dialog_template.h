// The binary form of a dialog template, as the resource compiler writes it into RT_DIALOG
// resources and the dialog manager reads it back. Little-endian, packed, no alignment:
//
//   DWORD style               window style of the dialog (WS_CAPTION set when there is a caption)
//   WORD  controlCount
//   INT16 x, y, cx, cy        dialog units
//   SZ    caption             zero-terminated, code page 1252
//   WORD  pointSize           0 when the template names no font; then no face name follows
//   SZ    faceName            only when pointSize is not 0
//   controlCount times:
//     INT16 x, y, cx, cy
//     WORD  id                (IDC_STATIC -1 is 0xFFFF)
//     DWORD style             window and control style, WS_CHILD | WS_VISIBLE included
//     SZ    className         "BUTTON", "EDIT", "STATIC", ... upper case as written by the compiler
//     SZ    text              caption text, or the icon's resource name for an icon control
//
// A template ends exactly after its last control.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace platform {

struct DialogControl {
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  DWORD style = 0;
  std::string className;
  std::string text;
};

struct DialogTemplate {
  DWORD style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  WORD pointSize = 0;
  std::string faceName;
  std::vector<DialogControl> controls;
};

std::vector<BYTE> EncodeDialogTemplate(const DialogTemplate& dialog);
// Nothing when the bytes are truncated, have trailing data or a string runs past the end.
std::optional<DialogTemplate> DecodeDialogTemplate(std::span<const BYTE> bytes);

}  // namespace platform
