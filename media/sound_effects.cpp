#include "media/sound_effects.h"

#include "diagnostics/trace.h"
#include "media/pictures.h"
#include "settings/saver_settings.h"

void PlaySoundResource(const SaverSettings& settings, LPCSTR name) {
  if (name == nullptr) {
    sndPlaySound(nullptr, 0);
    return;
  }
  if (settings.sound == 0) return;
  HGLOBAL resource = FindAndLoadResource(name, "WAVE", nullptr);
  if (resource == nullptr) return;
  const void* image = LockResource(resource);
  if (image == nullptr) {
    ReleaseResource(resource);
    return;
  }
  if (sndPlaySound(static_cast<LPCSTR>(image), SND_ASYNC | SND_NODEFAULT | SND_MEMORY))
    Trace("sound", {{"name", name}});
  // The sound system copied the samples when the sound started: the image is no
  // longer read.
  ReleaseResource(resource);
}
