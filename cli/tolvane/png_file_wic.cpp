// PNG pictures on Windows through the system's Windows Imaging Component: the encoder writes
// into a stream in memory, whose bytes then go to the output as one block (a preview is small).

#include <objbase.h>
#include <wincodec.h>

#include <cstdio>
#include <string>

#include "bigbitmap/big_bitmap.h"
#include "cli/tolvane/png_file.h"
#include "platform/os/exceptions.h"
#include "platform/streams/stream.h"

namespace {

// Releases a COM interface when it goes out of scope.
template <class T>
class TComPointer {
 public:
  TComPointer() = default;
  ~TComPointer() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  TComPointer(const TComPointer&) = delete;
  TComPointer& operator=(const TComPointer&) = delete;
  T** Out() { return &pointer_; }
  T* operator->() const { return pointer_; }
  T* Get() const { return pointer_; }

 private:
  T* pointer_ = nullptr;
};

// COM for this thread while it lives; a thread where COM already runs in another mode serves too.
class TComUse {
 public:
  TComUse() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~TComUse() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  TComUse(const TComUse&) = delete;
  TComUse& operator=(const TComUse&) = delete;

 private:
  HRESULT result_;
};

void Check(HRESULT result, const char* step) {
  if (FAILED(result)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw EConvertError(std::string("SavePng: ") + step + " failed (" + code + ")");
  }
}

void EncodeRows(IWICBitmapFrameEncode* frame, TBigBitmap& bitmap) {
  const UINT width = static_cast<UINT>(bitmap.GetWidth()), height = static_cast<UINT>(bitmap.GetHeight());
  Check(frame->SetSize(width, height), "SetSize");
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;  // the bitmap's rows hold blue, green, red
  Check(frame->SetPixelFormat(&format), "SetPixelFormat");
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
    throw EConvertError("SavePng: the encoder refuses 24-bit rows");
  const UINT stride = width * 3;
  for (std::int32_t y = 0; y < bitmap.GetHeight(); ++y)
    Check(frame->WritePixels(1, stride, stride, static_cast<BYTE*>(bitmap.GetScanline(y))), "WritePixels");
}

void CopyOut(IStream* encoded, TStream& out) {
  ULARGE_INTEGER size{};
  Check(encoded->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &size), "Seek");
  HGLOBAL memory = nullptr;
  Check(GetHGlobalFromStream(encoded, &memory), "GetHGlobalFromStream");
  const void* bytes = GlobalLock(memory);
  if (bytes == nullptr) throw EOutOfMemory(kOutOfMemory);
  try {
    out.WriteBuffer(bytes, static_cast<std::int64_t>(size.QuadPart));
  } catch (...) {
    GlobalUnlock(memory);
    throw;
  }
  GlobalUnlock(memory);
}

}  // namespace

void SavePng(TBigBitmap& bitmap, TStream& out) {
  if (bitmap.GetPixelFormat() != bbpf24bit) throw EConvertError("SavePng: only 24-bit pictures are saved as PNG");
  const TComUse com;
  TComPointer<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(factory.Out())),
        "CoCreateInstance(WICImagingFactory)");
  TComPointer<IStream> encoded;
  Check(CreateStreamOnHGlobal(nullptr, TRUE, encoded.Out()), "CreateStreamOnHGlobal");
  TComPointer<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out()), "CreateEncoder(PNG)");
  Check(encoder->Initialize(encoded.Get(), WICBitmapEncoderNoCache), "Initialize");
  TComPointer<IWICBitmapFrameEncode> frame;
  TComPointer<IPropertyBag2> options;
  Check(encoder->CreateNewFrame(frame.Out(), options.Out()), "CreateNewFrame");
  Check(frame->Initialize(options.Get()), "Initialize frame");
  EncodeRows(frame.Get(), bitmap);
  Check(frame->Commit(), "Commit frame");
  Check(encoder->Commit(), "Commit");
  CopyOut(encoded.Get(), out);
}
