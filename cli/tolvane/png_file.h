#pragma once
// A 24-bit big bitmap saved as a PNG picture (8-bit RGB, no interlace), through libpng or, on
// Windows, the system's imaging component.

class TBigBitmap;
class TStream;

// Raises the stream's error when a write fails, EConvertError when the encoder refuses.
void SavePng(TBigBitmap& bitmap, TStream& out);
