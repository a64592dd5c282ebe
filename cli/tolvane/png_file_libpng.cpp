#include <png.h>

#include <exception>
#include <string>

#include "bigbitmap/big_bitmap.h"
#include "cli/tolvane/png_file.h"
#include "platform/os/exceptions.h"
#include "platform/streams/stream.h"

namespace {

// libpng reports a failure by a long jump out of its calls. What happened is kept here, and no
// object with a destructor lives in a frame that the jump leaves.
struct TPngState {
  TStream* out = nullptr;
  std::exception_ptr writeError;
  std::string message;
};

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<TPngState*>(png_get_io_ptr(png));
  bool failed = false;
  try {
    state->out->WriteBuffer(data, static_cast<std::int64_t>(length));
  } catch (...) {
    state->writeError = std::current_exception();
    failed = true;
  }
  if (failed) png_error(png, "write failed");  // outside the handler: the jump leaves no exception half-caught
}

void FlushData(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  static_cast<TPngState*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool WriteImage(png_structp png, png_infop info, TBigBitmap& bitmap) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.GetWidth()), static_cast<png_uint_32>(bitmap.GetHeight()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);  // the bitmap's rows hold blue, green, red
  for (std::int32_t y = 0; y < bitmap.GetHeight(); ++y) png_write_row(png, bitmap.GetScanline(y));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

void SavePng(TBigBitmap& bitmap, TStream& out) {
  if (bitmap.GetPixelFormat() != bbpf24bit) throw EConvertError("SavePng: only 24-bit pictures are saved as PNG");
  TPngState state;
  state.out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (png == nullptr) throw EOutOfMemory(kOutOfMemory);
  png_infop info = png_create_info_struct(png);
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &state, WriteData, FlushData);
    written = WriteImage(png, info, bitmap);
  }
  png_destroy_write_struct(&png, &info);
  if (state.writeError) std::rethrow_exception(state.writeError);
  if (!written) throw EConvertError("SavePng: " + (state.message.empty() ? std::string(kOutOfMemory) : state.message));
}
