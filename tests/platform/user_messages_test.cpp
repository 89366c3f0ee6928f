/*
 * Drives the window and message layer on the headless backend and checks what windows receive and
 * in which order. A test opens windows, queues work or presses keys, and lets RunPending or a
 * GetMessage loop deliver it; the messages recorded in seen are then compared with an expected
 * list. Opening a window records messages of its own, so tests clear seen once their setup is
 * done. Tests without the fixture check text conversion and option parsing, which need no window.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "platform/backend/cp1252.h"
#include "platform/backend/readable.h"
#include "platform/clock.h"
#include "tests/platform/user_recorder.h"

namespace user_test {
namespace {

using platform::headless::RunPending;

TEST_F(UserTest, QueueOrderIsSentPostedInputTimerPaint) {
  HWND hwnd = Popup(0, 0, 100, 100);
  // Delivers what opening the window left queued, so that its first paint does not mix with the
  // one asked for below.
  RunPending();
  // Posted work that sends a message: the sent one runs inside, before anything queued.
  answers[{hwnd, WM_USER}] = [](HWND h, WPARAM, LPARAM) { return SendMessage(h, WM_USER + 1, 0, 0); };
  // The work is queued in roughly the reverse of the expected order, paint first and the posted
  // message last, so arrival order alone cannot pass the test.
  InvalidateRect(hwnd, nullptr, FALSE);
  SetTimer(hwnd, 7, 10, nullptr);
  // Makes the 10 ms timer due before the loop runs.
  platform::headless::AdvanceClock(10);
  platform::headless::PressKey('A');
  PostMessage(hwnd, WM_USER, 0, 0);
  seen.clear();
  RunPending();
  EXPECT_EQ(Messages(hwnd, {WM_USER, WM_USER + 1, WM_KEYDOWN, WM_KEYUP, WM_TIMER, WM_PAINT}),
            (std::vector<UINT>{WM_USER, WM_USER + 1, WM_KEYDOWN, WM_KEYUP, WM_TIMER, WM_PAINT}));
}

// A pipe that a timer writes into on its third tick: the loop runs the pipe's callback once,
// at the wait after that tick and not before, and no more once the pipe is no longer watched.
TEST_F(UserTest, AWatchedDescriptorWakesTheLoopWhenItCanBeRead) {
  // Static because the timer procedure is a plain function pointer and cannot capture locals.
  static int pipeEnds[2];
  static int ticks, calls;
  // The read end must not block: the callback below reads until the pipe is empty, and a blocking
  // read would hang there.
  ASSERT_EQ(pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC), 0);
  ticks = calls = 0;
  platform::WatchReadable(pipeEnds[0], [] {
    char bytes[8];
    while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    ++calls;
    // The exit code tells how the loop ended: 3 from the pipe's callback, 0 from the tenth tick.
    PostQuitMessage(3);
  });
  auto run = [](int writeAt) {
    ticks = 0;
    static int at;
    // Assigned apart from the declaration, since a static's initializer would run on the first
    // call only.
    at = writeAt;
    UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      if (++ticks == at) {
        EXPECT_EQ(write(pipeEnds[1], "x", 1), 1);
      }
      if (ticks == 10) PostQuitMessage(0);
    });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    // The timer repeats until killed and would go on ticking in the next run.
    KillTimer(nullptr, timer);
    return msg.wParam;
  };
  EXPECT_EQ(run(3), 3u);
  // Still three: the callback ran before a fourth tick could be delivered.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(calls, 1);
  platform::StopWatchingReadable(pipeEnds[0]);
  // The byte written on the third tick now goes unnoticed, so the loop lasts until the tenth tick
  // and returns 0.
  EXPECT_EQ(run(3), 0u);
  EXPECT_EQ(calls, 1);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

TEST_F(UserTest, NestedLoopKeepsTimersAndPaintGoingUntilItsEnd) {
  HWND owner = Popup(0, 0, 100, 100);
  HWND other = Popup(200, 0, 50, 50);
  RunPending();
  static bool done;
  done = false;
  // A modal loop inside a message handler, as a dialog box runs one.
  answers[{owner, WM_USER}] = [](HWND h, WPARAM, LPARAM) -> LRESULT {
    // EnableWindow sends WM_ENABLE at once, so the two calls mark the start and the end of the
    // nested loop in the record.
    EnableWindow(h, FALSE);
    // With a timer procedure given, dispatching the timer's message calls it rather than the
    // window, and that ends the loop.
    SetTimer(h, 1, 100, [](HWND, UINT, UINT_PTR, DWORD) { done = true; });
    MSG msg;
    while (!done && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    KillTimer(h, 1);
    EnableWindow(h, TRUE);
    return 7;
  };
  InvalidateRect(other, nullptr, FALSE);
  // Posted before the send, so it is still waiting when the handler starts its own loop, which has
  // to deliver it.
  PostMessage(owner, WM_USER + 1, 0, 0);
  seen.clear();
  EXPECT_EQ(SendMessage(owner, WM_USER, 0, 0), 7);
  // The posted message and the other window's paint must both lie between the two WM_ENABLE. A
  // null window here takes in the messages of both windows.
  EXPECT_EQ(Messages(nullptr, {WM_USER + 1, WM_PAINT, WM_ENABLE}),
            (std::vector<UINT>{WM_ENABLE, WM_USER + 1, WM_PAINT, WM_ENABLE}));
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(UserTest, PeekWithoutRemoveLeavesTheMessageAndQuitEndsGetMessage) {
  HWND hwnd = Popup(0, 0, 10, 10);
  RunPending();
  PostMessage(hwnd, WM_USER + 5, 1, 2);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  // Gets the same message again, now taking it off the queue; the third peek then finds nothing.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5u);
  EXPECT_EQ(msg.lParam, 2);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  PostQuitMessage(3);
  // GetMessage returns FALSE for WM_QUIT but still fills in msg, with the exit code in wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(UserTest, TranslateGivesControlCharactersAndTextArrivesInCodePage1252) {
  Popup(0, 0, 10, 10);
  RunPending();
  seen.clear();
  platform::headless::PressKey(VK_RETURN);
  platform::headless::TypeText("é€✓");  // the tick has no place in the code page
  RunPending();
  std::vector<std::pair<UINT, WPARAM>> keys;
  for (const Seen& s : seen) {
    // This range also covers WM_CHAR, so key and character messages stay in the order they came.
    if (s.message >= WM_KEYFIRST && s.message <= WM_KEYLAST) keys.emplace_back(s.message, s.wParam);
  }
  // Enter gives a key-down, its character and a key-up, while typed text gives characters alone.
  // The euro sign is 0x80 in this code page.
  EXPECT_EQ(keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_RETURN},
                                                        {WM_CHAR, '\r'},
                                                        {WM_KEYUP, VK_RETURN},
                                                        {WM_CHAR, 0xE9},
                                                        {WM_CHAR, 0x80}}));
  // Key lParam: repeat 1, scan code of Enter, and the release bits on key-up.
  auto down = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.message == WM_KEYDOWN; });
  auto up = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.message == WM_KEYUP; });
  // The low word is the repeat count 1, and bits 16 to 23 hold the scan code 0x1C.
  EXPECT_EQ(down->lParam, 0x001C0001);
  // Bits 30 and 31, key was down and key is being released, add 0xC0000000. The cast compares 32
  // bits, whatever the sign of the wider lParam.
  EXPECT_EQ(static_cast<DWORD>(up->lParam), 0xC01C0001u);
}

TEST_F(UserTest, AltMakesSystemKeys) {
  HWND hwnd = Popup(0, 0, 10, 10);
  RunPending();
  seen.clear();
  platform::headless::KeyDown(VK_MENU);
  platform::headless::KeyDown('X');
  // Pumped while both keys are held, so that X is handled with Alt down.
  RunPending();
  platform::headless::KeyUp('X');
  platform::headless::KeyUp(VK_MENU);
  RunPending();
  // WM_KEYDOWN is in the filter so that an ordinary key-down would show up and fail the
  // comparison.
  EXPECT_EQ(Messages(hwnd, {WM_KEYDOWN, WM_SYSKEYDOWN}), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN}));
  auto x = std::find_if(seen.begin(), seen.end(),
                        [](const Seen& s) { return s.message == WM_SYSKEYDOWN && s.wParam == 'X'; });
  EXPECT_TRUE(x->lParam & KF_ALTDOWN_BIT);
}

TEST(Cp1252, MapsWhatTheCodePageHasAndDropsTheRest) {
  struct Case {
    const char* utf8;
    std::string cp1252;
  };
  // Two- and three-byte sequences shrink to one byte. Valid characters outside the page vanish,
  // and so do broken ones: a lead byte with nothing after it, and a stray 0x80 whose neighbours a
  // and z are kept.
  const Case cases[] = {
      {"abc", "abc"},       {"\xC3\xA9", "\xE9"}, {"\xE2\x82\xAC", "\x80"},
      {"\xC5\x92", "\x8C"}, {"\xE2\x9C\x93", ""}, {"\xF0\x9F\x90\x9F", ""},
      {"\xC3", ""},         {"a\x80z", "az"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST_F(UserTest, RegisteredMessagesShareNumbersAcrossCase) {
  UINT a = RegisterWindowMessage("Screen Saver.Test One");
  // Windows gives registered messages numbers from 0xC000 up, clear of the WM_USER and WM_APP
  // ranges.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("screen saver.TEST ONE"), a);
  EXPECT_NE(RegisterWindowMessage("Screen Saver.Test Two"), a);
  // Zero is the failure value, for an empty name as well as a null one.
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST_F(UserTest, CreationRefusedWithMinusOneDestroysTheWindow) {
  onCreate = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
  // Compared with a count taken beforehand, so a window left half made would show.
  int before = platform::WindowCount();
  EXPECT_EQ(Popup(0, 0, 50, 50), nullptr);
  EXPECT_EQ(platform::WindowCount(), before);
  // The refused window still gets both destroy messages, so a handler can release what it set up
  // during creation.
  EXPECT_EQ(Messages(nullptr, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(UserTest, DestroyReachesParentThenChildrenAndFreesChildrenFirst) {
  HWND parent = Popup(0, 0, 100, 100);
  HWND child = Child(parent, 1, 0, 0, 10, 10);
  HWND grandchild = Child(child, 2, 0, 0, 5, 5);
  seen.clear();
  DestroyWindow(parent);
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : seen) {
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.emplace_back(s.hwnd, s.message);
  }
  // WM_DESTROY goes down from the parent while the children still exist; WM_NCDESTROY comes back
  // up, so a window outlives its children.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                       {child, WM_DESTROY},
                                                       {grandchild, WM_DESTROY},
                                                       {grandchild, WM_NCDESTROY},
                                                       {child, WM_NCDESTROY},
                                                       {parent, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(UserTest, DefaultCloseDestroysAndOwnedWindowsGoWithTheirOwner) {
  HWND owner = Popup(0, 0, 100, 100);
  HWND owned = Popup(10, 10, 20, 20, WS_VISIBLE, owner);
  // For a popup, GetParent gives the owner.
  EXPECT_EQ(GetParent(owned), owner);
  // The window's default handling of WM_CLOSE destroys it, and the owned popup goes too although
  // it is not a child.
  PostMessage(owner, WM_CLOSE, 0, 0);
  RunPending();
  EXPECT_FALSE(IsWindow(owner));
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(UserTest, WindowTextLongsAndExtraBytes) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  // Room for two 8-byte longs, at offsets 0 and 8.
  wc.cbWndExtra = 16;
  wc.lpszClassName = "UserTestExtra";
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0);  // once per name
  // The class is found whatever the case of its name. The instance is a made-up handle, there to
  // be read back below.
  HWND hwnd = CreateWindowEx(0, "usertestEXTRA", "Title", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             reinterpret_cast<HINSTANCE>(0x1234), nullptr);
  ASSERT_NE(hwnd, nullptr);
  char text[4];
  // The size counts the null, so 4 bytes hold three characters of the title.
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 3);
  EXPECT_STREQ(text, "Tit");
  SetWindowText(hwnd, "Other");
  EXPECT_EQ(GetWindowTextLength(hwnd), 5);
  EXPECT_EQ(GetWindowWord(hwnd, GWW_HINSTANCE), 0x1234);
  EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE), static_cast<LONG_PTR>(WS_POPUP));
  // Returns the value replaced, which is 0 because extra bytes start out zeroed.
  EXPECT_EQ(SetWindowLong(hwnd, 8, -5), 0);
  EXPECT_EQ(GetWindowLong(hwnd, 8), -5);
  // A long at offset 9 would need bytes 9 to 16, one past the last, so the read gives 0.
  EXPECT_EQ(GetWindowLong(hwnd, 9), 0);  // a long past the extra bytes
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLong(hwnd, GWL_WNDPROC)), &DefWindowProc);
  // Destroyed first, as Windows refuses to unregister a class that still has a window.
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClass("UserTestExtra", nullptr));
}

TEST_F(UserTest, SystemMetricsFollowTheBackend) {
  platform::headless::Start(1024, 600, 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
  // A window covering the screen keeps covering it when the screen changes size.
  HWND full = Popup(0, 0, 1024, 600);
  // Drops the messages of opening, so that the single WM_SIZE counted below comes from the resize.
  seen.clear();
  EXPECT_TRUE(platform::ResizeScreen(800, 500));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  RECT client{};
  GetClientRect(full, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 500);
  EXPECT_EQ(Messages(full, {WM_SIZE}).size(), 1u);
  // A screen without width is refused.
  EXPECT_FALSE(platform::ResizeScreen(0, 10));
  // No thunk is made: the procedure's own address comes back.
  EXPECT_EQ(MakeProcInstance(&DefWindowProc, nullptr), &DefWindowProc);
}

TEST(WindowId, ParsesDecimalAndHexOnly) {
  struct Case {
    const char* text;
    bool ok;
    unsigned long id;
  };
  // Signs, leading spaces and trailing text are refused, though strtoul would let them through.
  // Zero is refused as an id, and so is a number too large to hold.
  const Case cases[] = {{"12345", true, 12345},
                        {"0x1a00003", true, 0x1a00003},
                        {"0X10", true, 16},
                        {"", false, 0},
                        {"0x", false, 0},
                        {"12ab", false, 0},
                        {"-5", false, 0},
                        {" 5", false, 0},
                        {"0", false, 0},
                        {"0x-1", false, 0},
                        {"99999999999999999999999", false, 0}};
  for (const Case& c : cases) {
    unsigned long id = 0;
    EXPECT_EQ(platform::ParseWindowId(c.text, &id), c.ok) << c.text;
    // The id counts only on success.
    if (c.ok) {
      EXPECT_EQ(id, c.id) << c.text;
    }
  }
}

TEST(BackendOptions, ReadsTheBackendsOptionsAndRejectsMalformedValues) {
  struct Case {
    std::vector<std::string> args;
    bool taken;
    bool error;
    // Where the index must stand afterwards: past the option and its value on success, unmoved on
    // an error or an option that is not the backend's.
    int next;
  };
  // An option can be taken and still be in error, which separates a bad value from an unknown
  // argument such as /s. In 0x600 the width is zero; it is not read as hexadecimal.
  const Case cases[] = {
      {{"--headless"}, true, false, 1},
      {{"--size", "800x600"}, true, false, 2},
      {{"--size", "800"}, true, true, 0},
      {{"--size", "0x600"}, true, true, 0},
      {{"--size", "800x600x"}, true, true, 0},
      {{"--size"}, true, true, 0},
      {{"--window-id", "0x2a"}, true, false, 2},
      {{"--window-id", "12; rm"}, true, true, 0},
      {{"--root"}, true, false, 1},
      {{"/s"}, false, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    // The parser takes argv as main gets it, with pointers to non-const characters.
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    platform::BackendOptions options;
    std::string error;
    int index = 0;
    EXPECT_EQ(
        platform::ParseBackendOption(static_cast<int>(argv.size()), argv.data(), &index, &options, &error),
        c.taken)
        << c.args[0];
    EXPECT_EQ(!error.empty(), c.error) << c.args[0] << " " << error;
    EXPECT_EQ(index, c.next) << c.args[0];
  }
  // The table checks acceptance; this checks that width and height reach the options in the right
  // order.
  platform::BackendOptions options;
  std::vector<std::string> args = {"--size", "320x200"};
  std::vector<char*> argv = {args[0].data(), args[1].data()};
  std::string error;
  int index = 0;
  platform::ParseBackendOption(2, argv.data(), &index, &options, &error);
  EXPECT_EQ(options.target.width, 320);
  EXPECT_EQ(options.target.height, 200);
}

}  // namespace
}  // namespace user_test
