// What the system libraries under SDL would do behind the program's back: ALSA's error lines
// on standard error where no sound card is, a session bus started by libdbus where none runs.
#pragma once

namespace platform::sdl {

// Sends ALSA's own error lines nowhere; the program says in one line of its own that no sound
// device opened. ALSA's handler is global to its library, which SDL loads as well.
void SilenceAlsaErrors();

// Where no session bus address is set, names the user's bus when it exists and otherwise
// turns the session bus off: libdbus would start a bus daemon of its own (dbus-launch
// --autolaunch) that outlives the program. Call before SDL starts.
void KeepLibdbusFromStartingABus();

}  // namespace platform::sdl
