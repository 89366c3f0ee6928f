#include "shell/daemon_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "platform/backend/readable.h"
#include "resources/module_state.h"
#include "shell/input_watch.h"

namespace {

constexpr std::array kEndSignals = {SIGTERM, SIGINT, SIGHUP};
// How long the message loop has to take the scene down after an ending signal. A loop that
// does not come round in that time (a cast of many thousand sprites being assembled or
// stepped) is ended by the signal itself.
constexpr unsigned kEndGraceSeconds = 2;

// The signal handler's side of the pipe is [1]; the message loop wakes on [0].
int signalPipe[2] = {-1, -1};
volatile sig_atomic_t receivedSignal = 0;
bool closePosted = false;
struct sigaction previousActions[kEndSignals.size()];
struct sigaction previousAlarm;

// The grace is over: the first ending signal ends the process as it would without a watch.
void OnGraceOver(int) {
  const int number = receivedSignal != 0 ? receivedSignal : SIGTERM;
  signal(number, SIG_DFL);
  raise(number);
}

void OnEndSignal(int number) {
  // Only async-signal-safe work here; errno belongs to the interrupted code.
  const int savedErrno = errno;
  if (receivedSignal == 0) {
    receivedSignal = number;
    alarm(kEndGraceSeconds);
  }
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void ReadSignals() {
  char bytes[16];
  bool any = false;
  while (read(signalPipe[0], bytes, sizeof bytes) > 0) any = true;
  if (!any || closePosted) return;
  closePosted = true;
  if (saverWindow != nullptr) {
    EndSaver();
  } else {
    PostQuitMessage(0);
  }
}

}  // namespace

LRESULT DaemonSceneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_SETCURSOR:
      return TRUE;
    case WM_SYSCOMMAND:
      // The daemon decides when the saver ends.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_CLOSE) return 0;
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

SignalWatch::SignalWatch() {
  receivedSignal = 0;
  closePosted = false;
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    signalPipe[0] = signalPipe[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    sigaction(kEndSignals[i], &action, &previousActions[i]);
  struct sigaction grace {};
  grace.sa_handler = OnGraceOver;
  sigemptyset(&grace.sa_mask);
  sigaction(SIGALRM, &grace, &previousAlarm);
  platform::WatchReadable(signalPipe[0], ReadSignals);
}

SignalWatch::~SignalWatch() {
  if (signalPipe[0] < 0) return;
  platform::StopWatchingReadable(signalPipe[0]);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    sigaction(kEndSignals[i], &previousActions[i], nullptr);
  alarm(0);
  sigaction(SIGALRM, &previousAlarm, nullptr);
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

int SignalWatch::Received() {
  return receivedSignal;
}
