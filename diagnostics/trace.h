// The --trace record: one JSON line per notable event of the scene, stamped with the scene
// time in milliseconds, e.g. {"t":1234,"event":"bite","kind":"hunter"}. Without an open
// trace every call is a cheap no-op, so the scene code calls Trace unconditionally.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

struct TraceField {
  TraceField(const char* key, const char* text) : key(key), text(text) {}
  TraceField(const char* key, long number) : key(key), number(number) {}
  TraceField(const char* key, int number) : key(key), number(number) {}

  const char* key;
  const char* text = nullptr;  // a string value; null for a number
  long number = 0;
};

// Starts a trace into the file, replacing it; the scene time counts from now. False with the
// reason in `error` when the file cannot be written. While the trace is open, a "stats" line
// every minute of scene time gives the live graphics objects, memory blocks and windows and
// the resident size in KiB, so that leaks show in long runs.
bool OpenTrace(const std::string& path, std::string* error);
// False, with the reason in `error` when given, when the trace could not all be written.
bool CloseTrace(std::string* error = nullptr);
bool Tracing();

void Trace(const char* event, std::initializer_list<TraceField> fields = {});
void Trace(const char* event, std::span<const TraceField> fields);
