// Drawing a bitmap onto a canvas.

#include "bitmap.h"
#include "exceptions.h"

void TBitmap::Draw(TCanvas&, const TRect&) { throw EInvalidGraphic("TBitmap.Draw: drawing is not available yet"); }
