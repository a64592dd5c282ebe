#include "gridtool/ui/main_form_events.h"

void TMainFormEvents::FormShow() {
  guard_.Run([this] { tool_.FormShow(); });
  mapViewFollows_();
}

void TMainFormEvents::BaseCBoxSelect() {
  guard_.Run([this] { tool_.BaseCBoxSelect(); });
  mapViewFollows_();
}

void TMainFormEvents::CBClick() {
  guard_.Run([this] { tool_.CBClick(); });
}

void TMainFormEvents::OpenFolderActExecute(TFolderChooser& chooser) {
  guard_.Run([&] { tool_.OpenFolderActExecute(chooser); });
  mapViewFollows_();
}

bool TMainFormEvents::MakeActExecute() {
  guard_.Run([this] { tool_.MakeActExecute(); }, [this] { return tool_.FileInWork(); });
  return closeAfterRun_;
}

void TMainFormEvents::CancelActExecute() {
  guard_.Run([this] { tool_.CancelActExecute(); });
}

void TMainFormEvents::OptActExecute(TOffsetDialog& dialog) {
  guard_.Run([&] { tool_.OptActExecute(dialog); });
  mapViewFollows_();
}

bool TMainFormEvents::AcceptsDroppedFiles(const std::vector<std::string>& paths) const {
  bool accepted = false;
  guard_.Run([&] { accepted = tool_.AcceptsDroppedFiles(paths); });
  return accepted;
}

bool TMainFormEvents::FormDropFiles(const std::vector<std::string>& paths) {
  bool taken = false;
  guard_.Run([&] { taken = tool_.FormDropFiles(paths); });
  if (taken) mapViewFollows_();
  return taken;
}

bool TMainFormEvents::FormCloseQuery() {
  tool_.FormCloseQuery();
  if (!tool_.Running()) return true;
  // The run stops after its current row; the window closes once the run has returned.
  closeAfterRun_ = true;
  return false;
}
