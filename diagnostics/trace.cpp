/*
 * Keeps one trace file for the whole process and writes each event to it as a line of JSON,
 * flushed at once. Opening sets the time origin and starts a timer whose resource counts go
 * through the same Trace call as the scene's events. Trace reports no failure to its caller: the
 * first error number is kept until CloseTrace turns it into a message.
 */
#include "diagnostics/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/clock.h"
#include "platform/windows.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr UINT kStatsPeriod = 60 * 1000;

std::unique_ptr<std::FILE, FileCloser> traceFile;
std::string tracePath;
int traceErrno = 0;  // of the first line that could not be written
DWORD traceOrigin = 0;
UINT_PTR statsTimer = 0;

void WriteString(std::FILE* file, const char* text) {
  std::fputc('"', file);
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
    if (*c == '"' || *c == '\\') {
      std::fprintf(file, "\\%c", *c);
    } else if (*c < 0x20) {
      std::fprintf(file, "\\u%04x", *c);
    } else {
      std::fputc(*c, file);
    }
  }
  std::fputc('"', file);
}

long ResidentKib() {
  std::unique_ptr<std::FILE, FileCloser> statm(std::fopen("/proc/self/statm", "r"));
  long pages = 0, resident = 0;
  if (statm == nullptr || std::fscanf(statm.get(), "%ld %ld", &pages, &resident) != 2) return -1;
  // The second number of statm counts resident pages: with pages of 4096 bytes, 500 pages give 500
  // * 4 = 2000 KiB.
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void CALLBACK TraceStats(HWND, UINT, UINT_PTR, DWORD) {
  Trace("stats", {{"gdi", platform::GdiObjectCount()},
                  {"global", platform::GlobalBlockCount()},
                  {"windows", platform::WindowCount()},
                  {"rss_kib", ResidentKib()}});
}

}  // namespace

bool OpenTrace(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  // A failed open returns before any state changes, so a trace already running goes on.
  if (file == nullptr) {
    *error = "cannot write the trace " + path + ": " + std::strerror(errno);
    return false;
  }
  traceFile.reset(file);
  tracePath = path;
  traceErrno = 0;
  traceOrigin = timeGetTime();
  // A trace opened over another keeps the timer that is already running.
  if (statsTimer == 0) statsTimer = SetTimer(nullptr, 0, kStatsPeriod, TraceStats);
  return true;
}

bool CloseTrace(std::string* error) {
  if (statsTimer != 0) KillTimer(nullptr, statsTimer);
  statsTimer = 0;
  if (traceFile == nullptr) return true;
  // Every line was flushed as it was written; the first that failed says why.
  std::FILE* file = traceFile.release();
  // EIO stands in for an errno of 0, because a traceErrno of 0 means that nothing failed.
  if (std::fflush(file) != 0 && traceErrno == 0) traceErrno = errno != 0 ? errno : EIO;
  if (std::fclose(file) != 0 && traceErrno == 0) traceErrno = errno != 0 ? errno : EIO;
  const int failure = traceErrno;
  traceErrno = 0;
  if (failure == 0) return true;
  if (error != nullptr) *error = "cannot write the trace " + tracePath + ": " + std::strerror(failure);
  return false;
}

bool Tracing() {
  return traceFile != nullptr;
}

void Trace(const char* event, std::span<const TraceField> fields) {
  std::FILE* file = traceFile.get();
  if (file == nullptr) return;
  // The unsigned difference stays right when the clock wraps during the trace.
  std::fprintf(file, "{\"t\":%lu,\"event\":", static_cast<unsigned long>(timeGetTime() - traceOrigin));
  WriteString(file, event);
  for (const TraceField& field : fields) {
    std::fputc(',', file);
    WriteString(file, field.key);
    std::fputc(':', file);
    // A field built from a null string is therefore written as the number 0.
    if (field.text != nullptr) {
      WriteString(file, field.text);
    } else {
      std::fprintf(file, "%ld", field.number);
    }
  }
  std::fputs("}\n", file);
  // A saver ends by being killed as often as by input: keep every line that was written.
  if (std::fflush(file) != 0 && traceErrno == 0) traceErrno = errno != 0 ? errno : EIO;
}

void Trace(const char* event, std::initializer_list<TraceField> fields) {
  Trace(event, std::span<const TraceField>(fields.begin(), fields.size()));
}
