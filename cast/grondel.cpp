/*
 * Instantiates the stroke swimmer for kGrondelStroke once, matching the header's extern
 * declaration.
 */
#include "cast/grondel.h"

template class StrokeSprite<kGrondelStroke>;
