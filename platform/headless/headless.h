// Driving the headless driver from tests and from the program's --headless runs: the
// virtual clock, scripted input as a display would deliver it, and pictures of the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/input.h"
#include "platform/drivers/headless/capture_output.h"
#include "platform/user.h"

namespace platform::headless {

// Starts a fresh headless driver (screen black, clock at `clockStart`).
void Start(int width = 640, int height = 480, DWORD clockStart = 0);

// The desktop shown where no window lies, as a display's desktop would be before the program
// covered it (black where the picture ends).
void SetDesktop(Picture picture);

void SetClock(DWORD now);
// Moves the clock on; timers that fall due fire from the next message-loop call.
void AdvanceClock(DWORD ms);
// Runs `event` when the virtual clock reaches `time` (the message loop waits for it).
void At(DWORD time, std::function<void()> event);

// Input, delivered at once.
void KeyDown(UINT virtualKey, bool repeat = false);
void KeyUp(UINT virtualKey);
void PressKey(UINT virtualKey);  // down and up
void TypeText(const std::string& utf8);
void MoveMouse(int x, int y);
void ButtonDown(input::Button button, int x, int y, int clicks = 1);
void ButtonUp(input::Button button, int x, int y);
void Click(input::Button button, int x, int y);
void SetAppActive(bool active);
void RequestClose();

// Dispatches what the queue holds now without letting time pass. Returns the messages run.
int RunPending();
// Runs the message loop for `ms` of virtual time. False when the quit message came (it stays
// posted for the caller's own loop).
bool RunFor(DWORD ms);

PointerShape Cursor();
// The screen as composed from the windows. These pictures work on every driver.
const Surface& Screen();
COLORREF ScreenPixel(int x, int y);
// False, with the reason in `error` when given, when the picture could not be made or written.
bool SaveScreenshot(const std::string& pngPath, std::string* error = nullptr);
bool SaveWindowShot(HWND hwnd, const std::string& pngPath);  // the whole window, frame included

// The sounds started since this driver started or the capture was last forgotten, oldest
// first: the latest kCapturedSoundsKept of them (platform/drivers/headless/capture_output.h).
const std::vector<CapturedSound>& CapturedAudio();
void ForgetCapturedAudio();

}  // namespace platform::headless
