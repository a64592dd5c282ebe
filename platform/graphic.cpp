#include "graphic.h"

#include "exceptions.h"
#include "file_stream.h"

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream);
}

void TGraphic::SetModified(bool value) {
  if (value)
    Changed();
  else
    modified_ = false;
}

void TGraphic::Changed() {
  modified_ = true;
  if (OnChange) OnChange(*this);
}

void TGraphic::LoadFromClipboardFormat(std::uint16_t, TGlobalMemory&, const TPalette*) {
  throw EInvalidGraphic(ClassName() + ": Unsupported clipboard format");
}

void TGraphic::SaveToClipboardFormat(std::uint16_t&, TGlobalMemory&, TPalette&) const {
  throw EInvalidGraphic(ClassName() + ": Unsupported clipboard format");
}
