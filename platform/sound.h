#pragma once

// Sound playback: sndPlaySound of a RIFF WAVE image, one sound at a time.
#include "platform/wintypes.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

// With SND_MEMORY, `sound` points at a RIFF WAVE image (PCM, 8 or 16 bits, mono or stereo).
// Starting a sound cuts off the one playing; a null sound stops playback. The samples are
// copied when the sound starts, so the caller may free the image as soon as the call returns.
// FALSE when nothing plays: malformed data, no SND_MEMORY (named and file sounds are not
// supported), SND_LOOP (not supported), SND_NOSTOP while a sound plays, or no output device.
// Without SND_ASYNC the call waits for the end of the sound on a real device; on the capture
// output time is the clock's, so it returns at once there too. There is no default sound.
BOOL WINAPI sndPlaySound(LPCSTR sound, UINT flags);

namespace platform::sound {

// Sounds go to the running driver's output (platform/backend/driver.h): the system's audio
// device, opened for a sound and closed when it has been idle a while (a machine without one
// plays nothing: sndPlaySound returns FALSE), or the headless driver's capture
// (platform/headless/headless.h).

// Whether a sound is still being heard.
bool Playing();
// Stops the sound and closes the device; the next sound opens it again. What was captured
// stays readable.
void Shutdown();

}  // namespace platform::sound
