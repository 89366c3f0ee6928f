// Timers. A due timer becomes one WM_TIMER message when the queue holds nothing more urgent;
// its next period starts when that message is taken (or when a callback that overran it
// returns), so a slow program gets fewer ticks instead of a backlog.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/window/internal.h"

namespace platform::window {

namespace {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  TIMERPROC callback;
  DWORD due;
};

// Never destroyed: static objects of the program (a stage that still ticks when exit() is
// called) kill their timers from their destructors, which may run after this one would have.
std::vector<Timer>& Timers() {
  alignas(std::vector<Timer>) static unsigned char storage[sizeof(std::vector<Timer>)];
  static auto* timers = ::new (storage) std::vector<Timer>;
  return *timers;
}

// Clock values wrap at 32 bits; differences are taken modulo 2^32.
std::int32_t Until(DWORD due, DWORD now) {
  return static_cast<std::int32_t>(due - now);
}

}  // namespace

void KillWindowTimers(HWND hwnd) {
  std::erase_if(Timers(), [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

bool NextTimerMessage(HWND filter, UINT min, UINT max, bool remove, MSG* msg) {
  if (!(min == 0 && max == 0) && (min > WM_TIMER || max < WM_TIMER)) return false;
  DWORD now = CurrentBackend().Now();
  Timer* best = nullptr;
  for (Timer& t : Timers()) {
    if (filter != nullptr && t.hwnd != filter) continue;
    if (Until(t.due, now) > 0) continue;
    if (best == nullptr || Until(t.due, best->due) < 0) best = &t;
  }
  if (best == nullptr) return false;
  *msg = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->callback), now, CursorPosition()};
  if (remove) best->due = now + best->period;
  return true;
}

void TimerDispatched(HWND hwnd, UINT_PTR id) {
  DWORD now = CurrentBackend().Now();
  for (Timer& t : Timers()) {
    // A callback that ran past its next tick starts a new period when it returns, so other
    // messages get their turn.
    if (t.hwnd == hwnd && t.id == id && Until(t.due, now) <= 0) t.due = now + t.period;
  }
}

DWORD MillisecondsToNextTimer() {
  if (Timers().empty()) return Driver::kForever;
  DWORD now = CurrentBackend().Now();
  std::int32_t soonest = INT32_MAX;
  for (const Timer& t : Timers()) soonest = std::min(soonest, Until(t.due, now));
  return static_cast<DWORD>(std::max(soonest, 0));
}

}  // namespace platform::window

using namespace platform::window;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT periodMs, TIMERPROC callback) {
  if (hwnd != nullptr && Find(hwnd) == nullptr) return 0;
  auto& timers = Timers();
  if (hwnd == nullptr) {
    // Windows chooses the id of a timer without a window.
    id = 1;
    while (std::any_of(timers.begin(), timers.end(), [id](const Timer& t) { return !t.hwnd && t.id == id; }))
      ++id;
  } else {
    std::erase_if(timers, [hwnd, id](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  }
  UINT period = std::max(periodMs, 1u);
  timers.push_back(Timer{hwnd, id, period, callback, platform::CurrentBackend().Now() + period});
  return hwnd == nullptr ? id : (id != 0 ? id : 1);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  return std::erase_if(Timers(), [hwnd, id](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

BOOL DeferTimer(HWND hwnd, UINT_PTR id, DWORD from, DWORD notBefore) {
  for (Timer& t : Timers()) {
    if (t.hwnd != hwnd || t.id != id) continue;
    std::int64_t wait = std::max<std::int64_t>(Until(notBefore, from), 1);
    std::int64_t periods = (wait + t.period - 1) / t.period;
    t.due = from + static_cast<DWORD>(periods * t.period);
    return TRUE;
  }
  return FALSE;
}
