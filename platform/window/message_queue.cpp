// The one message queue and the message loop's calls. Messages come out in the order Windows
// gives them: posted, then the quit request, then input, then timers, and paint last.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/readable.h"
#include "platform/clock.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

// Input waiting to be taken; keyboard input is addressed when it is.
struct Input {
  MSG msg;
  // True for keyboard input, whose msg.hwnd stays null in the queue; false for input whose window
  // was chosen when it was posted.
  bool toFocus;
  std::uint32_t press;  // keyboard input: the key press it belongs to (0: none)
};

struct Queue {
  std::deque<MSG> posted;
  std::deque<Input> input;
  // The last key press taken and where it went: the character it typed goes there too, as a
  // character made from a key message goes to that message's window.
  std::uint32_t lastPress = 0;
  HWND lastPressTarget = nullptr;
  // A flag rather than a queued message, so that the quit request waits until no posted message
  // matches.
  bool quit = false;
  int quitCode = 0;
  MSG last{};
};

Queue& MessageQueue() {
  static Queue queue;
  return queue;
}

// A null window matches messages for any window, and a range of 0 to 0 matches any message.
// Otherwise both ends are included.
bool Matches(const MSG& m, HWND hwnd, UINT min, UINT max) {
  if (hwnd != nullptr && m.hwnd != hwnd) return false;
  if (min == 0 && max == 0) return true;
  return m.message >= min && m.message <= max;
}

// Takes the oldest match; earlier messages that the filter skips keep their place.
bool TakeFrom(std::deque<MSG>& queue, HWND hwnd, UINT min, UINT max, bool remove, MSG* msg) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!Matches(*it, hwnd, min, max)) continue;
    *msg = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

bool IsKeyDown(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsChar(UINT message) {
  return message == WM_CHAR || message == WM_SYSCHAR;
}

bool Address(const Queue& q, const Input& in, MSG* m) {
  if (!in.toFocus) return true;
  // If press 7 went to one edit field and its handler moved the focus, the character of press 7
  // still goes to the first field. When that window is gone, the character goes to the focus
  // window like other input.
  if (IsChar(m->message) && in.press != 0 && in.press == q.lastPress && Find(q.lastPressTarget) != nullptr) {
    m->hwnd = q.lastPressTarget;
    return true;
  }
  return AddressKeyboardInput(m);
}

// Each entry is addressed before it is filtered, as the filter needs the window. Input that nobody
// can take is therefore erased on the way, even when the caller only peeks.
bool TakeInput(Queue& q, HWND hwnd, UINT min, UINT max, bool remove, MSG* msg) {
  for (auto it = q.input.begin(); it != q.input.end();) {
    MSG m = it->msg;
    if (!Address(q, *it, &m)) {
      it = q.input.erase(it);  // no window takes it
      continue;
    }
    if (!Matches(m, hwnd, min, max)) {
      ++it;
      continue;
    }
    *msg = m;
    if (remove) {
      // Remembered only when the key is really taken: after a mere peek the focus may still change
      // and the key go elsewhere.
      if (it->toFocus && IsKeyDown(m.message)) {
        q.lastPress = it->press;
        q.lastPressTarget = m.hwnd;
      }
      q.input.erase(it);
    }
    return true;
  }
  return false;
}

MSG Stamp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{hwnd, message, wParam, lParam, CurrentBackend().Now(), CursorPosition()};
}

// Asks the sources in order and stops at the first that has something, so a later source is not
// touched while an earlier one delivers. The quit request ignores both filters and, when only
// peeked at, stays pending.
bool NextMessage(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  Queue& q = MessageQueue();
  bool found = TakeFrom(q.posted, hwnd, min, max, remove, msg);
  if (!found && q.quit) {
    *msg = Stamp(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (remove) q.quit = false;
    found = true;
  }
  found = found || TakeInput(q, hwnd, min, max, remove, msg) || NextTimerMessage(hwnd, min, max, remove, msg);
  // Paint is made on demand and not queued. It is considered without a range or when the range
  // includes WM_PAINT, so a filter for keys alone never yields it.
  if (!found && ((min == 0 && max == 0) || (min <= WM_PAINT && max >= WM_PAINT))) {
    if (Window* w = NextWindowToPaint(hwnd)) {
      *msg = Stamp(w->handle, WM_PAINT, 0, 0);
      found = true;
    }
  }
  if (found && remove) q.last = *msg;
  return found;
}

}  // namespace

void RemoveWindowMessages(HWND hwnd) {
  std::erase_if(MessageQueue().posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  // Keyboard input not yet addressed belongs to no window and stays for whichever has the focus
  // later.
  std::erase_if(MessageQueue().input, [hwnd](const Input& in) { return in.msg.hwnd == hwnd && !in.toFocus; });
}

namespace {

// Time and pointer position are those of the event's arrival, not of its removal, so a program
// that falls behind still sees when and where each one happened.
void Queued(const MSG& msg, bool toFocus, std::uint32_t press) {
  MSG m = msg;
  m.time = CurrentBackend().Now();
  m.pt = CursorPosition();
  MessageQueue().input.push_back(Input{m, toFocus, press});
}

}  // namespace

void PostInput(const MSG& msg) {
  Queued(msg, false, 0);
}

void PostKeyboardInput(const MSG& msg, std::uint32_t press) {
  Queued(msg, true, press);
}

}  // namespace platform::window

using namespace platform::window;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

// Each round polls the backend and looks for a message. Only when none matches is the frame
// presented, so a burst of messages is drawn as one frame, and then the call sleeps until input or
// the next timer. WM_QUIT is delivered too, but with FALSE, which ends the usual loop.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  platform::Driver& backend = platform::CurrentBackend();
  for (;;) {
    backend.Poll();
    if (NextMessage(msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT;
    PresentFrame();
    if (!backend.Wait(MillisecondsToNextTimer())) {
      // Only the headless backend gets here: no timer, no scripted input, nothing can happen.
      std::fprintf(stderr, "GetMessage: waiting for input that can never arrive\n");
      std::abort();
    }
    platform::readable::Dispatch(!backend.WaitsOnDescriptors());
  }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  platform::CurrentBackend().Poll();
  if (NextMessage(msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0)) return TRUE;
  // A program that loops on PeekMessage and never blocks in GetMessage gets its frames shown here,
  // whenever it finds the queue empty.
  PresentFrame();
  return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // Printable characters come from the backend's text input; these keys type no text there.
  BYTE ch = 0;
  switch (msg->wParam) {
    case VK_BACK:
      ch = 0x08;
      break;
    case VK_TAB:
      ch = 0x09;
      break;
    case VK_RETURN:
      ch = 0x0D;
      break;
    case VK_ESCAPE:
      ch = 0x1B;
      break;
    default:
      // Ctrl with a letter gives its control code, 1 for A to 26 for Z: Ctrl+C is 'C' - 'A' + 1 =
      // 3. With Alt held as well there is none.
      if (msg->wParam >= 'A' && msg->wParam <= 'Z' && (GetKeyState(VK_CONTROL) & 0x8000) &&
          !(GetKeyState(VK_MENU) & 0x8000)) {
        ch = static_cast<BYTE>(msg->wParam - 'A' + 1);
      }
  }
  if (ch == 0) return FALSE;
  UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Put in front so the character follows its key directly, ahead of messages already posted, and
  // goes to the same window.
  MessageQueue().posted.push_front(MSG{msg->hwnd, message, ch, msg->lParam, msg->time, msg->pt});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  // A timer with a callback carries its address in lParam and bypasses the window procedure; the
  // window is not looked up, so hwnd may be null.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto callback = reinterpret_cast<TIMERPROC>(msg->lParam);
    callback(msg->hwnd, WM_TIMER, msg->wParam, timeGetTime());
    TimerDispatched(msg->hwnd, msg->wParam);
    return 0;
  }
  Window* w = Find(msg->hwnd);
  if (w == nullptr) return 0;
  LRESULT result = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // Uses the message and not w, because the procedure may have destroyed the window.
  if (msg->message == WM_TIMER) TimerDispatched(msg->hwnd, msg->wParam);
  return result;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && Find(hwnd) == nullptr) return FALSE;
  MessageQueue().posted.push_back(Stamp(hwnd, message, wParam, lParam));
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Send(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  // A second call before the request is taken only replaces the exit code; one WM_QUIT comes out.
  MessageQueue().quit = true;
  MessageQueue().quitCode = exitCode;
}

UINT RegisterWindowMessage(LPCSTR name) {
  // The integer test precedes the read of *name, since such a value is no address.
  if (name == nullptr || IS_INTRESOURCE(name) || *name == '\0') return 0;
  static std::map<std::string, UINT> registered;
  std::string key;
  for (const char* p = name; *p; ++p) key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  auto it = registered.find(key);
  if (it != registered.end()) return it->second;
  // Entries are never removed, so the size serves as the next free number: the first name gets
  // 0xC000, the second 0xC001. Names differing only in case share a number, and 0 reports that the
  // range up to 0xFFFF is used up.
  UINT number = 0xC000 + static_cast<UINT>(registered.size());
  if (number > 0xFFFF) return 0;
  registered[key] = number;
  return number;
}
