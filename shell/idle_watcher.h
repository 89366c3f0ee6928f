// `marbeck --idle`: a long-running watcher that waits for the display server's idle notice,
// runs the saver (`marbeck /s`) as a child process, and waits again once the saver ends. One
// watcher per session; SIGTERM, SIGINT and SIGHUP end it and the saver it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

// "90s", "5m", "1h", or plain seconds: from 1 s to 24 h. False for anything else.
bool ParseIdleTime(std::string_view text, std::uint32_t* seconds);

// Runs until a signal ends it or the display server goes away; returns the exit code. A second
// watcher of the same session returns 0 at once after a line saying one runs; one whose lock
// cannot be made returns 1. A saver that finds the display taken (exit status 75) is said so
// once and tried again at the next idle time. Each saver it
// starts gets `saverOptions` after its /s. With `protect` (a password guards the savers), a
// session where a saver could not keep the screen is said so in one line at the start.
int RunIdleWatcher(std::optional<std::uint32_t> seconds, std::span<const std::string> saverOptions = {},
                   bool protect = false);

}  // namespace shell
