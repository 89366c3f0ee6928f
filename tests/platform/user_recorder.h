// A window class whose procedure records every message it gets, and lets a test answer
// chosen messages itself.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/user.h"

namespace user_test {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// One log shared by every window of the class, in order of arrival. It grows until something
// clears it: SetUp does so for each test, and a test clears it again to look only at what follows.
inline std::vector<Seen> seen;
// Answers for a message: when set, the procedure returns this instead of DefWindowProc's.
inline std::map<std::pair<HWND, UINT>, std::function<LRESULT(HWND, WPARAM, LPARAM)>> answers;
// Takes WM_CREATE for any window ahead of the entries in answers.
inline std::function<LRESULT(HWND, WPARAM, LPARAM)> onCreate;

inline LRESULT CALLBACK RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before it is answered, so messages a test handles itself are in the log too.
  seen.push_back(Seen{hwnd, message, wParam, lParam});
  if (message == WM_CREATE && onCreate) return onCreate(hwnd, wParam, lParam);
  auto it = answers.find({hwnd, message});
  // An entry under a null window answers for every window without one of its own, which lets a
  // test answer messages sent before it has the handle, such as WM_CREATE.
  if (it == answers.end()) it = answers.find({nullptr, message});
  if (it != answers.end()) return it->second(hwnd, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

inline constexpr const char* kClass = "UserTestRecorder";

// The messages of one window (or all), in order, filtered to those a test cares about.
inline std::vector<UINT> Messages(HWND hwnd, std::initializer_list<UINT> only = {}) {
  std::vector<UINT> out;
  for (const Seen& s : seen) {
    if (hwnd != nullptr && s.hwnd != hwnd) continue;
    if (only.size() != 0 && std::find(only.begin(), only.end(), s.message) == only.end()) continue;
    out.push_back(s.message);
  }
  return out;
}

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Start(640, 480, 1000);
    // The class is registered once for the whole process; a failed attempt leaves this false, so
    // the next test tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = RecorderProc;
      wc.lpszClassName = kClass;
      registered = RegisterClass(&wc) != 0;
    }
    seen.clear();
    answers.clear();
    onCreate = nullptr;
    // TearDown expects this count again, so a test that leaves a window behind fails.
    baseWindows_ = platform::WindowCount();
  }
  void TearDown() override {
    for (HWND h : created_) DestroyWindow(h);
    platform::headless::RunPending();
    MSG msg;
    // Empties the queue so that no message left by this test reaches the next.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    EXPECT_EQ(platform::WindowCount(), baseWindows_);
    answers.clear();
    onCreate = nullptr;
  }
  HWND Popup(int x, int y, int w, int h, DWORD style = WS_VISIBLE, HWND owner = nullptr, DWORD exStyle = 0) {
    HWND hwnd = CreateWindowEx(exStyle, kClass, "popup", WS_POPUP | style, x, y, w, h, owner, nullptr,
                               nullptr, nullptr);
    if (hwnd) created_.push_back(hwnd);
    return hwnd;
  }
  // Not added to created_, because a child is destroyed along with its parent. The id travels in
  // the menu parameter, as for any child window.
  HWND Child(HWND parent, int id, int x, int y, int w, int h) {
    return CreateWindowEx(0, kClass, "child", WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }

 private:
  std::vector<HWND> created_;
  int baseWindows_ = 0;
};

}  // namespace user_test
