// Descriptors whose data wakes the message loop, such as the pipe a signal handler writes to:
// the loop sleeps on them beside the backend's own sources, without polling them on a timer.
#pragma once

#include <poll.h>

#include <functional>
#include <vector>

namespace platform {

// Once `fd` can be read, the message loop calls `onReadable`, from the loop and never from a
// signal handler; it should read what is there, since the loop wakes again while data waits.
// Watching a descriptor again replaces its callback.
void WatchReadable(int fd, std::function<void()> onReadable);
void StopWatchingReadable(int fd);

namespace readable {

// For a backend's wait: appends the watched descriptors to `fds`, to be waited on with its
// own, and marks the ones that came back readable (from `fds[first]` on).
void Append(std::vector<pollfd>* fds);
void MarkReady(const std::vector<pollfd>& fds, std::size_t first);
// For the message loop after a wait: runs the callbacks of the descriptors marked readable.
// With `look` it asks poll() about every watched descriptor first, for backends whose wait
// does not include them.
void Dispatch(bool look);

}  // namespace readable
}  // namespace platform
