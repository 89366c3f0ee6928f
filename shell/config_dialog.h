// The configuration dialog: the population of the scene, the comic-strip options, the step
// interval, the scales, sound, screen clearing and password protection. It works on the one
// SaverSettings record, loaded when it opens and saved by OK.
#pragma once

#include "platform/windows.h"

inline constexpr int kConfigureDialog = 2003;

// Controls of the configuration dialog.
inline constexpr int kSpeedEdit = 1000;
inline constexpr int kClearScreenCheck = 1001;
inline constexpr int kStripDelayEdit = 1002;
inline constexpr int kRandomStripsCheck = 1003;
inline constexpr int kSoundCheck = 1004;
inline constexpr int kBubblesEdit = 1005;
inline constexpr int kBlowfishEdit = 1006;
inline constexpr int kFishEdit = 1007;
inline constexpr int kSwordfishEdit = 1008;
inline constexpr int kAboutButton = 1009;
inline constexpr int kDisplayComicsCheck = 1010;
inline constexpr int kSquidEdit = 1011;
inline constexpr int kHuntersEdit = 1012;
inline constexpr int kPreyEdit = 1013;
inline constexpr int kStripDelayLabel = 1014;
inline constexpr int kSizeScaleEdit = 1015;
inline constexpr int kSpeedScaleEdit = 1016;
inline constexpr int kPasswordProtectedCheck = 110;
inline constexpr int kSetPasswordButton = 111;
// Posted by the dialog to itself when F1 is pressed: shows the hint.
inline constexpr int kHintCommand = 112;

inline constexpr const char* kConfigureHint = "Customize the settings and press OK when finished.";

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
