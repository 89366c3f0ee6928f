// The two pages written from the settings table: the manual's list of setting options (roff)
// and the daemon pane's controls (its XML description), each in the dialog's order.
#pragma once

#include <string>

std::string ManualSettings();
std::string PaneControls();

// `page` with the line that reads `marker` (leading blanks aside) replaced by `text`; false
// when no line does.
bool ReplaceMarkerLine(std::string& page, const std::string& marker, const std::string& text);
