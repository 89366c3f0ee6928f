// The configuration dialog: the population of the scene, the comic-strip options, the step
// interval, the scales, sound, screen clearing and password protection. It works on the one
// SaverSettings record, loaded when it opens and saved by OK.
#pragma once

#include "platform/windows.h"
#include "settings/setting_table.h"

inline constexpr int kConfigureDialog = 2003;

// Controls of the configuration dialog; those that show a setting are the settings table's.
inline constexpr int kAboutButton = 1009;
inline constexpr int kStripDelayLabel = 1014;
inline constexpr int kSetPasswordButton = 111;
// Posted by the dialog to itself when F1 is pressed: shows the hint.
inline constexpr int kHintCommand = 112;

inline constexpr const char* kConfigureHint = "Customize the settings and press OK when finished.";

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
