/*
 * Runs scripted events on a clock that moves only when told to. At() queues an event, Wait() jumps
 * the clock to the nearest one or to the timeout, and Poll() runs what is due.
 */
#include "platform/drivers/headless/headless_driver.h"

#include <algorithm>
#include <cstdint>

#include "platform/backend/input.h"

namespace platform {

namespace {
std::int32_t Until(DWORD time, DWORD now) {
  // The signed difference survives the clock's wrap: time 5 seen from 0xFFFFFFFB is 10 ahead.
  return static_cast<std::int32_t>(time - now);
}
}  // namespace

HeadlessDriver::HeadlessDriver(int width, int height, DWORD clockStart)
    : width_(width), height_(height), now_(clockStart) {}

void HeadlessDriver::Poll() {
  // Events may schedule further events; run those that are due, earliest first.
  for (;;) {
    // Among equal times the first one queued wins.
    auto due = std::min_element(
        scheduled_.begin(), scheduled_.end(),
        [this](const Scheduled& a, const Scheduled& b) { return Until(a.time, now_) < Until(b.time, now_); });
    if (due == scheduled_.end() || Until(due->time, now_) > 0) return;
    // Taken out of the list before it runs, because the event may call At(), which can move the
    // list's storage.
    std::function<void()> event = std::move(due->event);
    scheduled_.erase(due);
    event();
  }
}

bool HeadlessDriver::Wait(DWORD timeoutMs) {
  std::int32_t step =
      timeoutMs == kForever ? INT32_MAX : static_cast<std::int32_t>(std::min<DWORD>(timeoutMs, INT32_MAX));
  // An overdue event counts as 0, so the clock never steps back.
  for (const Scheduled& s : scheduled_) step = std::min(step, std::max(Until(s.time, now_), 0));
  // With no timeout and nothing queued, nothing could end the wait.
  if (timeoutMs == kForever && scheduled_.empty()) return false;
  now_ += static_cast<DWORD>(step);
  Poll();
  return true;
}

void HeadlessDriver::WarpCursor(int x, int y) {
  // A real pointer reports the move back as motion; so does this one.
  At(now_, [x, y] { input::MouseMove(x, y); });
}

namespace headless {

bool Available(const DriverTarget&) {
  return false;
}

std::unique_ptr<Driver> Create(const DriverTarget& target, std::string*, BackendFailure*) {
  return std::make_unique<HeadlessDriver>(target.width > 0 ? target.width : 640,
                                          target.height > 0 ? target.height : 480, target.clockStart);
}

}  // namespace headless

void HeadlessDriver::At(DWORD time, std::function<void()> event) {
  scheduled_.push_back(Scheduled{time, std::move(event)});
}

}  // namespace platform
