// The one header that the saver's code includes for the Windows services it relies on.
// Each service lives in a header of its own; this one gathers them.
#pragma once

#include "platform/crt.h"       // the run-time library's random generator and formatting
#include "platform/dialogs.h"   // dialog boxes, controls, message boxes, hooks, help
#include "platform/gdi.h"       // device contexts, bitmaps, raster operations, palettes, regions, brushes
#include "platform/kernel.h"    // resources, global memory, profile files, strings
#include "platform/mmsystem.h"  // clock and sound
#include "platform/user.h"      // windows, messages, painting, focus, cursor, timers
#include "platform/wintypes.h"
