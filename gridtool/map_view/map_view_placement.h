#pragma once
// Where the map view opens: beside the main window and the offset dialog, so that the live
// preview can be watched while the dialog's buttons are pressed. Free of any toolkit; every
// rectangle is a window's frame in screen pixels.

#include <vector>

#include "platform/graphics/graphics_types.h"
#include "platform/gui/window_frame.h"

// The smallest view worth opening beside the windows; below it the view keeps its size.
inline constexpr std::int32_t MapViewLeastWidth = 400;
inline constexpr std::int32_t MapViewLeastHeight = 300;
// The gap left between the view and the windows beside it.
inline constexpr std::int32_t MapViewGap = 8;

// The frame of the map view, for a view that would like to be width x height, on a screen
// whose work area is screen, beside windows (the main window, and the offset dialog when the
// view opens from it):
//  - to the right of the windows, else left of them, else below, else above, the first side
//    where the whole view fits, its top (or left) edge in line with the windows';
//  - else, on the side with the most room where a view of at least leastWidth x leastHeight
//    fits (the view's own least size, and never less than MapViewLeastWidth x
//    MapViewLeastHeight), as large as that room allows up to the size asked for;
//  - else at its size where it covers the least of the windows (nearest to them on a tie).
// The view never leaves the work area, nor is larger than it.
TRect PlaceMapView(const TRect& screen, const std::vector<TRect>& windows, std::int32_t width, std::int32_t height,
                   std::int32_t leastWidth = 0, std::int32_t leastHeight = 0);

// The rectangle of the view's window, which the toolkit places: its client area, which would
// like to be clientWidth x clientHeight and needs at least leastClientWidth x leastClientHeight,
// grown by its frame. The frame as drawn is what PlaceMapView places beside the windows (their
// frames as drawn: a title bar is as much in the way as the client area below it); only the
// invisible borders around it may reach over the windows or past the work area.
TRect PlaceMapViewWindow(const TRect& screen, const std::vector<TRect>& windows, std::int32_t clientWidth,
                         std::int32_t clientHeight, std::int32_t leastClientWidth, std::int32_t leastClientHeight,
                         const TWindowFrame& frame);
