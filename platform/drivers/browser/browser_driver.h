// The driver in a web page: the screen in memory, shown on the page's canvas (#screen) by the
// rectangles that changed; the browser's clock; input from the page's events; frames paced by
// the browser's animation frames, so that a hidden tab does no work at all.
#pragma once

#include <memory>

#include "platform/backend/driver.h"

namespace platform {

namespace browser {
// Its row in the page's driver table: there is always a page.
bool Available(const DriverTarget& target);
std::unique_ptr<Driver> Create(const DriverTarget& target, std::string* error, BackendFailure* failure);
}  // namespace browser

// Shows the screen's rectangles on the canvas: what a headless run on the page composed, too.
void PaintCanvas(const Surface& screen, std::span<const RECT> rects);

// Forgets the input that arrived while the program was not listening (the page's own overlay
// had it).
void DiscardPendingInput();

}  // namespace platform
