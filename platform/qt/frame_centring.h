#pragma once
// Places windows as the programs' forms are placed: by their frame (title bar and borders
// included), a main window in the middle of its screen's work area, a dialog in the middle of
// its owner's frame. Centring the client area instead puts the frame low by half its title bar.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Top-left corner of the frame, of the given margins around a client area of clientSize, that
// is centred on area.
QPoint CentredFramePosition(const QRect& area, const QSize& clientSize, const QMargins& frame);

// The margins of a shown window's frame; none before the window manager has framed it.
QMargins FrameMarginsOf(const QWidget& window);
// The rectangle of a shown window's frame: its client area grown by those margins.
QRect FrameGeometryOf(const QWidget& window);

// Centres the window's frame when it is first shown: on its owner's frame when it has a visible
// owner, else on its screen's work area. Until the window manager has framed the window, its
// frame is taken to be like its owner's, else like that of another shown window of the program
// (or absent); whenever, in the first seconds after the show, the real frame turns out other
// than the one the window was placed by, the window is centred again.
void CentreFrameWhenShown(QWidget& window);

// Places the window's frame when it is first shown where place puts it: place gets the margins
// of the frame and returns the frame's rectangle, whose size the window then takes, less the
// margins. As above, the frame is first taken to be like another window's (or absent), and the
// window is placed again once its real frame differs.
using TFramePlacement = std::function<QRect(const QMargins& frame)>;
void PlaceFrameWhenShown(QWidget& window, TFramePlacement place);
