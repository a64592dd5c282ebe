#pragma once
// TForm1: the repair tool's window on Windows. Its native controls forward their events to
// TRepairController, which drives them back through TRepairView; every handler runs in the
// window's handler guard.

#include <array>
#include <memory>
#include <string>

#include "halfmap/repair_controller.h"
#include "halfmap/ui/win32/progress_bar_sink.h"
#include "platform/win32/dropped_files.h"
#include "platform/win32/native_window.h"
#include "platform/win32/window_icons.h"
#include "platform/win32/window_text.h"

class TForm1 : public TNativeWindow, private TRepairView {
 public:
  // folder: where the full-scale maps are looked for and the half-scale maps written. The
  // program's own folder (origin) is worth one question for the map folder when it holds no map.
  TForm1(const std::string& folder, TRepairController::TFolderOrigin origin);
  ~TForm1() override;

  void Show(int showCommand);

 protected:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DpiChanged(int dpi) override;

 private:
  void CreateControls();
  void Paint();
  void Button1Click();
  void Button2Click();
  void FormClose();
  void FormDropFiles(HDROP drop);
  // The status text in the bar, in a narrower cut of the font when it is wider than the bar.
  void ShowStatusWhole();

  // TRepairView
  void SetRowEnabled(int row, bool enabled) override;
  TProgressSink& RowProgress(int row) override;
  void SetRunEnabled(bool enabled) override;
  void FocusRun() override;
  void FocusButton2() override;
  void SetButton2Caption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void SetStatusDetail(const std::string& detail) override;
  void Close() override;
  void ProcessMessages() override;
  void PostCheckMaps() override;
  bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) override;
  void ShowMapFolder(const std::string& folder) override;

  TWindowIcons icons_;
  std::array<HWND, kMapRowCount> labels_{};
  std::array<std::unique_ptr<TProgressBarSink>, kMapRowCount> sinks_;
  HWND button1_ = nullptr;
  HWND button2_ = nullptr;
  HWND stsbar_ = nullptr;
  std::wstring statusText_;
  HFONT statusFont_ = nullptr;  // the narrower cut the bar shows its text in, or null
  // The folder in use, shown by every control as its tooltip; the status bar's own after a
  // failed run: the file and the system's reason.
  TWindowTip folderTip_;
  std::unique_ptr<TRepairController> controller_;
};

// The private message that runs the map check once the window has been shown.
inline constexpr UINT WM_CHECKMAPS = 0x0900;
