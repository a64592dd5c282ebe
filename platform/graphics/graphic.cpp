#include "platform/graphics/graphic.h"

#include <cstring>
#include <typeinfo>

#include "platform/os/exceptions.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/filer.h"
#include "platform/streams/memory_stream.h"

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

bool TGraphic::Equals(const TGraphic* graphic) const {
  if (graphic == nullptr || typeid(*graphic) != typeid(*this)) return false;
  if (GetEmpty() || graphic->GetEmpty()) return GetEmpty() && graphic->GetEmpty();
  TMemoryStream mine;
  TMemoryStream theirs;
  SaveToStream(mine);
  graphic->SaveToStream(theirs);
  return mine.GetSize() == theirs.GetSize() &&
         (mine.GetSize() == 0 ||
          std::memcmp(mine.Memory(), theirs.Memory(), static_cast<std::size_t>(mine.GetSize())) == 0);
}

void TGraphic::DefineProperties(TFiler& filer) {
  const TPersistent* ancestor = filer.Ancestor();
  const bool hasData = ancestor != nullptr ? !Equals(dynamic_cast<const TGraphic*>(ancestor)) : !GetEmpty();
  filer.DefineBinaryProperty(
      "Data", [this](TStream& stream) { ReadData(stream); }, [this](TStream& stream) { WriteData(stream); }, hasData);
}

void TGraphic::ReadData(TStream& stream) { LoadFromStream(stream); }

void TGraphic::WriteData(TStream& stream) const { SaveToStream(stream); }
