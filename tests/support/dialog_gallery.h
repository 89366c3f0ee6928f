// A dialog with every kind of control the platform offers, for the dialog tests and the
// end-to-end gallery program.
#pragma once

#include <string>

#include "platform/kernel/dialog_template.h"
#include "platform/windows.h"

namespace gallery {

enum Id : int {
  kBubbles = 101,   // edit, scrolls horizontally
  kPassword = 102,  // masked edit
  kDelay = 103,     // edit limited to 3 characters, no scrolling
  kSound = 104,     // check box, starts a group
  kComics = 105,    // check box
  kDisabled = 106,  // check box, disabled
  kIcon = 107,
  kNested = 109,  // push button: opens a message box
  kDelayLabel = 110,
};

platform::DialogTemplate Template();

// What the gallery's procedure saw and read when OK was pressed.
struct Results {
  int bubbles = -1;
  std::string password;
  std::string delay;
  int sound = -1;
  int comics = -1;
  int changes = 0;       // EN_CHANGE notifications
  int nestedResult = 0;  // what the nested message box returned
};
inline Results results;

// Initialises the controls (3 bubbles, sound checked, the delay limited to 3, the question
// icon); OK reads them into `results` and ends with 1, Cancel ends with 2.
BOOL CALLBACK GalleryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace gallery
