#include "shell/idle_watcher.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/driver_table.h"
#include "platform/idle.h"
#include "shell/display_server.h"
#include "shell/single_instance.h"

extern char** environ;

namespace shell {

namespace {

constexpr std::uint32_t kLongestIdle = 24 * 60 * 60;

// The signals arrive through a descriptor, read in the same wait as the display server's
// notices: nothing runs inside a handler, and no notice is missed between two checks.
class SignalDescriptor {
 public:
  SignalDescriptor() {
    sigemptyset(&mask_);
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&mask_, number);
    // Blocking comes first: an unblocked signal would take its normal action and not wait for the
    // descriptor.
    sigprocmask(SIG_BLOCK, &mask_, &previous_);
    // Non-blocking, so that Next can return 0 once the waiting signals have been read.
    fd_ = signalfd(-1, &mask_, SFD_CLOEXEC | SFD_NONBLOCK);
  }
  ~SignalDescriptor() {
    if (fd_ >= 0) close(fd_);
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  SignalDescriptor(const SignalDescriptor&) = delete;
  SignalDescriptor& operator=(const SignalDescriptor&) = delete;

  int fd() const { return fd_; }
  // The signal the process was given, SIGCHLD included; 0 when none is waiting.
  int Next() const {
    signalfd_siginfo info{};
    return read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)
               ? static_cast<int>(info.ssi_signo)
               : 0;
  }

 private:
  sigset_t mask_{};
  sigset_t previous_{};
  int fd_ = -1;
};

// The saver as its own process: the same program, with the signals it expects.
pid_t StartSaver(std::span<const std::string> options) {
  std::string program(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", program.data(), program.size() - 1);
  if (length <= 0) return -1;
  program.resize(static_cast<std::size_t>(length));
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, ends;
  sigemptyset(&none);
  sigemptyset(&ends);
  for (int number : {SIGTERM, SIGINT, SIGHUP, SIGCHLD}) sigaddset(&ends, number);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &ends);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char saverSwitch[] = "/s";
  std::vector<char*> argv = {program.data(), saverSwitch};
  std::vector<std::string> words(options.begin(), options.end());
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

// What became of the saver the watcher started.
enum class SaverEnd { kRunning, kEnded, kDisplayTaken };

// Collects the saver once it has ended, and says how it ended unless it ended well or found
// the display taken (by another saver or the configuration dialog).
SaverEnd Reaped(pid_t saver, bool wait) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(saver, &status, wait ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != saver) return done < 0 ? SaverEnd::kEnded : SaverEnd::kRunning;  // nothing to collect any more
  if (WIFEXITED(status) && WEXITSTATUS(status) == EX_TEMPFAIL) return SaverEnd::kDisplayTaken;
  // SIGTERM is how the watcher ends its saver, which a protected one answers with 128 + 15.
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 128 + SIGTERM) {
    std::fprintf(stderr, "marbeck: the saver ended with status %d\n", WEXITSTATUS(status));
  } else if (WIFSIGNALED(status) && WTERMSIG(status) != SIGTERM) {
    std::fprintf(stderr, "marbeck: the saver ended on signal %d\n", WTERMSIG(status));
  }
  return SaverEnd::kEnded;
}

void EndSaver(pid_t saver) {
  // Needed because kill treats such numbers specially: 0 would signal the whole process group and
  // -1 every process it may reach.
  if (saver <= 0) return;
  kill(saver, SIGTERM);  // the saver takes its scene down and exits
  Reaped(saver, true);
}

}  // namespace

// Accepts a decimal count with an optional unit: "90" and "90s" give 90, "5m" gives 300, "2h"
// gives 7200. The result is stored only on success.
bool ParseIdleTime(std::string_view text, std::uint32_t* seconds) {
  std::uint32_t unit = 1;
  if (!text.empty()) {
    switch (text.back()) {
      case 's':
        text.remove_suffix(1);
        break;
      case 'm':
        unit = 60;
        text.remove_suffix(1);
        break;
      case 'h':
        unit = 60 * 60;
        text.remove_suffix(1);
        break;
      default:
        break;
    }
  }
  std::uint32_t count = 0;
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // All the text must be digits by now: "1m30" stops at the "m" and is refused, as is a number too
  // large for 32 bits.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // Dividing the limit keeps the product below from overflowing. For hours it is 86400 / 3600 =
  // 24, so "24h" passes and "25h" does not.
  if (count == 0 || count > kLongestIdle / unit) return false;
  *seconds = count * unit;
  return true;
}

int RunIdleWatcher(std::optional<std::uint32_t> seconds, std::span<const std::string> saverOptions,
                   bool protect) {
  SingleInstanceLock lock("marbeck-idle-", SessionDisplayServer());
  std::string error;
  switch (lock.Acquire(&error)) {
    case SingleInstanceLock::Outcome::kTaken:
      break;
    case SingleInstanceLock::Outcome::kHeldElsewhere:
      std::printf("marbeck: an idle watcher already runs for this session\n");
      return 0;
    case SingleInstanceLock::Outcome::kFailed:
      std::fprintf(stderr, "marbeck: %s\n", error.c_str());
      return 1;
  }
  SignalDescriptor signals;
  if (signals.fd() < 0) {
    std::fprintf(stderr, "marbeck: cannot watch for signals\n");
    return 1;
  }
  auto source = platform::idle::OpenIdleSource(seconds, &error);
  if (source == nullptr) {
    std::fprintf(stderr, "marbeck: cannot watch for idle time: %s\n", error.c_str());
    return 1;
  }
  if (const std::string weak = protect ? platform::ProtectionCannotHold() : ""; !weak.empty())
    std::fprintf(stderr, "marbeck: %s\n", weak.c_str());
  std::printf("marbeck: waiting for idle time: %s\n", source->Description().c_str());
  std::fflush(stdout);

  pid_t saver = 0;
  bool displayTakenSaid = false;
  for (;;) {
    pollfd waits[] = {{signals.fd(), POLLIN, 0}, {source->Descriptor(), POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int number; (number = signals.Next()) != 0;) {
      if (number == SIGCHLD) {
        if (saver <= 0) continue;
        const SaverEnd end = Reaped(saver, false);
        if (end == SaverEnd::kRunning) continue;
        saver = 0;
        // Said once for a row of them; the saver is tried again at each idle time.
        if (end == SaverEnd::kDisplayTaken && !displayTakenSaid)
          std::fprintf(stderr,
                       "marbeck: the display is taken; the saver is tried again at the next idle time\n");
        displayTakenSaid = end == SaverEnd::kDisplayTaken;
        continue;
      }
      EndSaver(saver);
      return 0;
    }
    if ((waits[1].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    switch (source->Read()) {
      case platform::idle::Event::kIdle:
        if (saver == 0) {
          saver = StartSaver(saverOptions);
          if (saver < 0) {
            std::fprintf(stderr, "marbeck: cannot start the saver\n");
            saver = 0;
          }
        }
        break;
      case platform::idle::Event::kGone:
        std::fprintf(stderr, "marbeck: the display server went away\n");
        EndSaver(saver);
        return 0;
      default:
        break;
    }
  }
  EndSaver(saver);
  return 1;
}

}  // namespace shell
