#include "gridtool/ui/win32/map_view_entries.h"

// After <windows.h>: window subclasses, the pointer of a message.
#include <commctrl.h>
#include <windowsx.h>

#include "gridtool/ui/window_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/drawn_frame.h"

namespace {

constexpr UINT_PTR kBoxSubclass = 1;
constexpr UINT kViewItem = 1;

RECT FrameOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return frame;
}

}  // namespace

TMapViewEntries::~TMapViewEntries() {
  for (const TBox& box : watched_)
    if (IsWindow(box.window)) RemoveWindowSubclass(box.window, BoxProcedure, kBoxSubclass);
}

void TMapViewEntries::WatchBox(HWND box, TFacet facet, TMapScale scale) {
  watched_.push_back(TBox{box, facet, scale});
  SetWindowSubclass(box, BoxProcedure, kBoxSubclass, reinterpret_cast<DWORD_PTR>(this));
}

const TMapViewEntries::TBox* TMapViewEntries::BoxOf(HWND window) const {
  for (const TBox& box : watched_)
    if (box.window == window) return &box;
  return nullptr;
}

// The box still takes both clicks (its tick goes off and on again, as two clicks do); the view
// opens once the release that ends the double-click has been handled by the box.
LRESULT CALLBACK TMapViewEntries::BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR data) {
  auto* self = reinterpret_cast<TMapViewEntries*>(data);
  switch (message) {
    case WM_LBUTTONDBLCLK: self->doubleClicked_ = box; break;
    case WM_LBUTTONUP: {
      const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
      if (self->doubleClicked_ == box) {
        self->doubleClicked_ = nullptr;
        // Not a window procedure of ours: nothing may leave it.
        if (const TBox* watched = self->BoxOf(box))
          self->guard_.Run([&] {
            self->Open(std::pair{watched->facet, watched->scale}, self->tool_.DeltaY, self->tool_.DeltaX);
          });
      }
      return result;
    }
    case WM_NCDESTROY: RemoveWindowSubclass(box, BoxProcedure, kBoxSubclass); break;
    default: break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

bool TMapViewEntries::ShowBoxMenu(HWND clicked, LPARAM at) {
  const TBox* box = BoxOf(clicked);
  if (box == nullptr) return false;
  if (!IsWindowEnabled(box->window)) return true;  // a grey box has no map to show
  POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    // From the keyboard (the menu key, Shift+F10): below the focused box.
    const RECT frame = FrameOf(box->window);
    place = POINT{frame.left, frame.bottom};
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kViewItem, WideText(WindowTexts().MapViewOpen).c_str());
  const TFacet facet = box->facet;
  const TMapScale scale = box->scale;
  const BOOL chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, place.x, place.y, 0, mainWindow_, nullptr);
  DestroyMenu(menu);
  if (chosen == static_cast<BOOL>(kViewItem))
    guard_.Run([&] { Open(std::pair{facet, scale}, tool_.DeltaY, tool_.DeltaX); });
  return true;
}

void TMapViewEntries::OpenFromDialog(HWND dialog, std::int32_t deltaY, std::int32_t deltaX) {
  guard_.Run([&] { Open(std::nullopt, deltaY, deltaX, dialog); });
}

TMapViewForm* TMapViewEntries::View() const { return view_ && view_->IsOpen() ? view_.get() : nullptr; }

void TMapViewEntries::Open(std::optional<std::pair<TFacet, TMapScale>> map, std::int32_t deltaY, std::int32_t deltaX,
                           HWND dialog) {
  std::vector<TMapChoice> maps = AvailableMaps(tool_.MapFolder, tool_.GetBaseMapType(), boxes_);
  const bool opening = View() == nullptr;
  if (opening) view_ = std::make_unique<TMapViewForm>(dialog ? dialog : mainWindow_);
  const int preferred = MapToOpenOn(maps, boxes_, map, opening);
  view_->SetOffset(deltaY, deltaX);
  view_->ShowMaps(std::move(maps), preferred);
  if (!view_->IsOpen()) return;
  if (!opening) {
    view_->Activate();
    return;
  }
  // Beside the main window and the offset dialog it opens from, as the screen shows them, so that
  // neither is hidden; with its maps listed first, so that the room it takes is known.
  std::vector<RECT> frames{DrawnFrameOf(mainWindow_)};
  if (dialog) frames.push_back(DrawnFrameOf(dialog));
  view_->ShowBeside(frames);
}

void TMapViewEntries::FollowOffset(std::int32_t deltaY, std::int32_t deltaX) {
  if (TMapViewForm* view = View()) view->SetOffset(deltaY, deltaX);
}

void TMapViewEntries::Refresh() {
  TMapViewForm* view = View();
  if (view == nullptr) return;
  view->ShowMaps(AvailableMaps(tool_.MapFolder, tool_.GetBaseMapType(), boxes_), -1);
  if (view->IsOpen()) view->SetOffset(tool_.DeltaY, tool_.DeltaX);
}

void TMapViewEntries::Close() { view_.reset(); }
