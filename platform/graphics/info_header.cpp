#include "platform/graphics/info_header.h"

#include "platform/streams/little_endian.h"

void WriteInfoHeader(const TBitmapInfoHeader& h, std::uint8_t* b) {
  PutU32(b, h.biSize);
  PutI32(b + 4, h.biWidth);
  PutI32(b + 8, h.biHeight);
  PutU16(b + 12, h.biPlanes);
  PutU16(b + 14, h.biBitCount);
  PutU32(b + 16, h.biCompression);
  PutU32(b + 20, h.biSizeImage);
  PutI32(b + 24, h.biXPelsPerMeter);
  PutI32(b + 28, h.biYPelsPerMeter);
  PutU32(b + 32, h.biClrUsed);
  PutU32(b + 36, h.biClrImportant);
}

TBitmapInfoHeader ReadInfoHeader(const std::uint8_t* b) {
  TBitmapInfoHeader h;
  h.biSize = GetU32(b);
  h.biWidth = GetI32(b + 4);
  h.biHeight = GetI32(b + 8);
  h.biPlanes = GetU16(b + 12);
  h.biBitCount = GetU16(b + 14);
  h.biCompression = GetU32(b + 16);
  h.biSizeImage = GetU32(b + 20);
  h.biXPelsPerMeter = GetI32(b + 24);
  h.biYPelsPerMeter = GetI32(b + 28);
  h.biClrUsed = GetU32(b + 32);
  h.biClrImportant = GetU32(b + 36);
  return h;
}
