/*
 * Gives the module-wide values their storage, empty until start-up sets them.
 */
#include "resources/module_state.h"

HINSTANCE moduleInstance = nullptr;
char ownSection[kOwnSectionCapacity] = {};
UINT helpMessage = 0;
HWND saverWindow = nullptr;
