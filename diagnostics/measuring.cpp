/*
 * Looks each switch up in the environment at every call and caches nothing; the only state kept is
 * the mark that the first paint has been traced.
 */
#include "diagnostics/measuring.h"

#include <chrono>
#include <cstdlib>

#include "diagnostics/trace.h"

namespace measuring {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty and anything that begins with 0 count as off: "01" is off, "no" is on.
  return value != nullptr && *value != 0 && *value != '0';
}

}  // namespace

bool FullRedraw() {
  return Set("MARBECK_FULL_REDRAW");
}

bool ComposeMerged() {
  return Set("MARBECK_COMPOSE_MERGED");
}

bool TraceTicks() {
  return Set("MARBECK_TRACE_TICKS");
}

void FirstPaint() {
  static bool painted = false;
  if (painted || !TraceTicks()) return;
  painted = true;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Trace("first-paint",
        {{"unix_us", static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count())}});
}

void TickStepped() {
  Trace("tick");
}

}  // namespace measuring
