#pragma once

#include "platform/clock.h"  // timeGetTime
#include "platform/sound.h"  // sndPlaySound
