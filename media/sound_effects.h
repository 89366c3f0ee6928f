// The saver's sound effects: "WAVE" resources of the module, one at a time.
#pragma once

#include "platform/windows.h"

class SaverSettings;

// Plays the named sound when the settings' "Sound" is on, cutting off the one
// playing; a null name stops any sound whatever the setting. A missing sound
// plays nothing and leaves the sound playing alone.
void PlaySoundResource(const SaverSettings& settings, LPCSTR name);
