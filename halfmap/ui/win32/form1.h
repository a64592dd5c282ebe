#pragma once
// brevik's window on Windows: native controls bound to the toolkit-free TRepairController,
// which drives them back through IRepairView.

#include <array>
#include <memory>
#include <string>

#include "halfmap/repair_controller.h"
#include "platform/win32/dropped_files.h"
#include "platform/win32/window_icons.h"
#include "platform/win32/window_layout.h"

// A progress bar control as the progress sink of a regeneration.
class TProgressBarSink : public TProgressSink {
 public:
  explicit TProgressBarSink(HWND bar) : bar_(bar) {}
  void SetRange(int minimum, int maximum) override;
  void SetPosition(int value) override;

 private:
  HWND bar_;
};

class TRepairWindow : private IRepairView {
 public:
  // folder: where the full-scale maps are looked for and the half-scale maps written. The
  // program's own folder (origin) is worth one question for the map folder when it holds no map.
  TRepairWindow(const std::string& folder, TRepairController::TFolderOrigin origin);
  TRepairWindow(const TRepairWindow&) = delete;
  TRepairWindow& operator=(const TRepairWindow&) = delete;
  ~TRepairWindow() override;

  HWND Window() const { return window_; }
  void Show(int showCommand);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Paint();
  void Button1Click();
  void DropFiles(HDROP drop);
  // The status text in the bar, in a narrower cut of the font when it is wider than the bar.
  void ShowStatusWhole();

  // IRepairView
  void SetRowEnabled(int row, bool enabled) override;
  TProgressSink& RowProgress(int row) override;
  void SetRunEnabled(bool enabled) override;
  void FocusRun() override;
  void SetButton2Caption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void SetStatusDetail(const std::string& detail) override;
  void Close() override;
  void ProcessPendingEvents() override;
  void PostCheckMaps() override;
  bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) override;
  void ShowFolder(const std::string& folder) override;

  HWND window_ = nullptr;
  TWindowLayout layout_;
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
