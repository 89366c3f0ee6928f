#pragma once

// Sound playback.
#include "platform/wintypes.h"
