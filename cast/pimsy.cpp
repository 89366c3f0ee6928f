/*
 * Holds the single instantiation that the header's extern template declaration relies on.
 */
#include "cast/pimsy.h"

template class PlainSwimmer<kPimsyStyle>;
