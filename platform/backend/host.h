// The host interface: what the window system offers the drivers and the driver table. Input
// goes through platform/backend/input.h; these calls concern the screen. The window system
// defines them (platform/window/host.cpp); nothing below it includes the window system.
#pragma once

#include "platform/backend/input.h"

namespace platform::host {

// The screen has a new size or a new store (Driver::ScreenStore): it is composed again.
void ScreenChanged();
// A rectangle of the screen must be shown again (its picture was lost or the desktop
// changed); right and bottom are exclusive.
void ScreenDamaged(int left, int top, int right, int bottom);
// Composes what changed and hands it to the driver's Present now.
void PresentFrame();

// For the driver table, around replacing the driver: the screen may live in the old
// driver's memory, and the new one takes the window system's pointer shape.
void ReleaseScreen();
void ApplyPointerShape();

}  // namespace platform::host
