#pragma once
// The colour reducer that every draw into an indexed bitmap shares, as a device's colour
// matching does: the bands of one big bitmap all carry the same colour table, so what one
// band's draw learnt serves the next. One per thread, since drawing is single-threaded.

#include "platform/graphics/color_reducer.h"

TColorReducer& SharedColorReducer();
