#pragma once

// Sound playback: sndPlaySound of a RIFF WAVE image, one sound at a time.
#include <vector>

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

// Where sounds go. The default is the system's audio device, opened at the first sound: a
// machine without one plays nothing (sndPlaySound returns FALSE). The capture output records
// what would be heard against timeGetTime, for the headless backend and the tests.
void UseDevice();
void UseCapture();  // also forgets what was captured before
// Whether a sound is still being heard.
bool Playing();
// Stops the sound and closes the device; the next sound opens it again. What was captured
// stays readable.
void Shutdown();

constexpr int kCaptureRate = 22050;  // captured samples per second, mono

struct CapturedSound {
  DWORD startTime = 0;                // timeGetTime when the sound started
  std::vector<std::int16_t> samples;  // what is heard: the whole sound, or up to its cut-off
  bool cutOff = false;                // ended early by another sound, a stop or Shutdown
};
// The sounds started since UseCapture, oldest first: the latest kCapturedSoundsKept of them,
// so that a long headless run does not keep every sound it ever played.
constexpr std::size_t kCapturedSoundsKept = 256;
const std::vector<CapturedSound>& CapturedAudio();

}  // namespace platform::sound
