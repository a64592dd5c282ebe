#pragma once
// The map view window of tolvane on Windows: a drop-down of the maps to show, the offset shown,
// the picture (the map with the grid where the job would put it), and a status bar with the
// map point under the pointer and the zoom. It only binds: everything it shows comes from
// TMapView.

#include <memory>
#include <string>
#include <vector>

#include "gridtool/map_view/map_view.h"
#include "platform/gui/window_frame.h"
#include "platform/win32/native_window.h"

// The window classes of the view and of its picture, for tests that look for them.
inline constexpr const wchar_t* kMapViewFormClassName = L"VarkelTolvaneMapView";
inline constexpr const wchar_t* kMapPictureClassName = L"VarkelTolvaneMapPicture";

// The picture: paints the view's window surface and hands the mouse and keys to the view, each
// of them inside its handler guard.
class TMapPicture : public TNativeWindow {
 public:
  TMapPicture(TMapView& view, HWND parent, int id);

 protected:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  // Runs a handler of the view; an error names the map the view was loading when its text does not.
  template <typename Handler>
  void Guarded(Handler&& handler);

  TMapView& view_;
  bool dragging_ = false;
  bool trackingLeave_ = false;
};

class TMapViewForm : public TNativeWindow, public TMapViewWindow {
 public:
  // A resizable top-level window owned by no other, so that the modal offset dialog, which
  // disables the main window, leaves it usable; made on the monitor of the window it opens beside
  // (appearsBy), so that it is laid out at that monitor's dpi. Hidden until ShowBeside.
  explicit TMapViewForm(HWND appearsBy = nullptr);
  // Destroys the window when the user has not closed it.
  ~TMapViewForm() override;

  // False once the window is closed; the view and its map are gone then.
  bool IsOpen() const { return Window() != nullptr; }
  TMapView& View() { return *view_; }

  // Offers the maps and shows the one at `preferred` (-1: keep the one shown), reporting a map
  // that cannot be read in an error box.
  void ShowMaps(std::vector<TMapChoice> maps, int preferred);
  // The offset the grid follows.
  void SetOffset(std::int32_t deltaY, std::int32_t deltaX);
  // Places the window beside these frames (the main window, and the offset dialog when the
  // view opens from it, as the screen shows them: their drawn frames) where their monitor's work
  // area has room, as PlaceMapViewWindow puts it, then shows it with the keyboard on the picture.
  // Nothing of it is kept for the next start.
  void ShowBeside(const std::vector<RECT>& frames);
  // Brings the open window to the front.
  void Activate();

  // TMapViewWindow
  void ShowMapList(const std::vector<std::string>& texts, int current) override;
  void ShowPointText(const std::string& text) override;
  void ShowZoomText(const std::string& text) override;
  void ShowOffsetText(const std::string& text) override;
  void Invalidate() override;

  HWND MapCBox = nullptr;
  HWND OffsetLB = nullptr;
  std::unique_ptr<TMapPicture> Picture;
  HWND StsBar = nullptr;

 protected:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DpiChanged(int dpi) override;

 private:
  void CreateControls();
  void PlaceControls();
  void FitMapCBox();
  void SetStatusParts();
  int TextWidth(const std::string& text) const;
  int LineHeight() const;
  SIZE LeastClientSize() const;
  SIZE FrameSize(SIZE client) const;
  // The frame that the window's styles give it at its dpi, all taken as drawn.
  TWindowFrame AssumedFrame() const;
  void MapCBoxSelect(int index);
  // Runs a handler of the view; an error names the map the view was loading when its text does not.
  template <typename Handler>
  void Guarded(Handler&& handler);

  std::unique_ptr<TMapView> view_;
  int mapCBoxWidth_ = 0;
  int pointCellWidth_ = 0;
  std::string pointText_;
  std::string offsetText_;
};
