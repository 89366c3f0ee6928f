/*
 * Holds the single instantiation promised by the header's extern template declaration.
 */
#include "cast/wobbin.h"

template class PlainSwimmer<kWobbinStyle>;
