#pragma once

class QWidget;

// Places a window that is about to be mapped so that its frame is centred on
// its screen's available area. Call from the window's showEvent, once its size
// is final: the position goes out with the window's first size hints, so the
// window manager frames it in place and nothing moves it afterwards.
//
// On X11 the frame is not known before mapping, so the window manager is asked
// for it (_NET_REQUEST_FRAME_EXTENTS). When none answers, the client area is
// centred, and if a window manager frames the window later on, the window is
// placed once more from the extents it then publishes (_NET_FRAME_EXTENTS).
void CentreOnScreen(QWidget* window);
