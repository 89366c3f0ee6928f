/*
 * Keeps one list of watched descriptors and calls back for those that have become readable. A
 * backend adds the list to its own poll with Append and passes the results to MarkReady, which
 * sets flags; Dispatch then clears the flags and runs the callbacks. With `look`, Dispatch polls
 * the descriptors itself first.
 */
#include "platform/backend/readable.h"

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

struct Watch {
  int fd;
  std::function<void()> onReadable;
  bool ready = false;
};

std::vector<Watch>& Watches() {
  static std::vector<Watch> watches;
  return watches;
}

// The pointer holds only until the list changes.
Watch* Find(int fd) {
  auto& w = Watches();
  auto it = std::find_if(w.begin(), w.end(), [fd](const Watch& x) { return x.fd == fd; });
  return it == w.end() ? nullptr : &*it;
}

}  // namespace

void WatchReadable(int fd, std::function<void()> onReadable) {
  if (fd < 0) return;
  if (Watch* w = Find(fd)) {
    w->onReadable = std::move(onReadable);
    return;
  }
  Watches().push_back(Watch{fd, std::move(onReadable)});
}

void StopWatchingReadable(int fd) {
  std::erase_if(Watches(), [fd](const Watch& x) { return x.fd == fd; });
}

namespace readable {

void Append(std::vector<pollfd>* fds) {
  for (const Watch& w : Watches()) fds->push_back(pollfd{w.fd, POLLIN, 0});
}

void MarkReady(const std::vector<pollfd>& fds, std::size_t first) {
  for (std::size_t i = first; i < fds.size(); ++i) {
    // Any event counts, a hang-up or an error too, so the callback gets to see it.
    if (fds[i].revents == 0) continue;
    if (Watch* w = Find(fds[i].fd)) w->ready = true;
  }
}

void Dispatch(bool look) {
  if (Watches().empty()) return;
  if (look) {
    std::vector<pollfd> fds;
    Append(&fds);
    int n = 0;
    do {
      n = poll(fds.data(), fds.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0) MarkReady(fds, 0);
  }
  // A callback may stop watching or watch others: take the ready ones out first.
  std::vector<int> ready;
  for (Watch& w : Watches()) {
    if (w.ready) ready.push_back(w.fd);
    w.ready = false;
  }
  for (int fd : ready) {
    // Looked up again, since an earlier callback may have stopped this watch.
    Watch* w = Find(fd);
    if (w == nullptr) continue;
    std::function<void()> call = w->onReadable;  // the callback may replace its own watch
    call();
  }
}

}  // namespace readable
}  // namespace platform
