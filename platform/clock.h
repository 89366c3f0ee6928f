#pragma once

// The multimedia clock.
#include "platform/wintypes.h"
