/*
 * Instantiates the stroke swimmer for kDrubbleStroke once, matching the header's extern
 * declaration.
 */
#include "cast/drubble.h"

template class StrokeSprite<kDrubbleStroke>;
