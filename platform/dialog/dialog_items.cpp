// The calls that reach a dialog's controls by id.
#include <cstdio>
#include <string>

#include "platform/dialogs.h"

// A missing control gives 0, which looks the same as a control that answered 0; IsDlgButtonChecked
// therefore reports an absent button as unchecked.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int capacity) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    // The buffer is emptied so that a caller that ignores the return value reads an empty string,
    // not leftover bytes.
    if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(control, buffer, capacity);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return 0;
  int length = GetWindowTextLength(control);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowText(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  // Blanks around the number are allowed; anything else, or a value past 16 bits, is not.
  size_t i = 0, end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  bool negative = false;
  if (isSigned && i < end && text[i] == '-') {
    negative = true;
    ++i;
  }
  // An empty box, blanks alone or a lone minus sign end here, with `translated` still FALSE to
  // tell them from a real 0.
  if (i == end) return 0;
  long value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    // Checking after each digit keeps `value` far from overflow however long the text is. Signed
    // input may reach 32768 here because "-32768" is valid; the test after the loop turns away the
    // same digits without a minus.
    if (value > (isSigned ? 32768 : 65535)) return 0;
  }
  if (isSigned && !negative && value > 32767) return 0;
  if (translated != nullptr) *translated = TRUE;
  return negative ? static_cast<UINT>(-value) : static_cast<UINT>(value);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    // The low 16 bits alone are shown, to match what GetDlgItemInt accepts: 0xFFFF prints as "-1"
    // when signed and as "65535" when not.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
  } else {
    std::snprintf(text, sizeof text, "%u", value & 0xFFFFu);
  }
  SetDlgItemText(dialog, id, text);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return FALSE;
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
