#pragma once
// A window's frame around its client area, apart from any toolkit, in screen pixels: the part
// drawn on the screen (the title bar and borders that the window manager or Windows draws), and
// outside it the borders that a window's rectangle counts without drawing them (Windows 10 and
// later keep their resize borders invisible; X11 has none).

#include <cstdint>

// The width of each side of a frame.
struct TFrameMargins {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TFrameMargins&, const TFrameMargins&) = default;
};

struct TWindowFrame {
  TFrameMargins Drawn;      // around the client area, as the screen shows it
  TFrameMargins Invisible;  // around the drawn frame, inside the window's rectangle
  friend bool operator==(const TWindowFrame&, const TWindowFrame&) = default;
};
