#pragma once

class QWidget;

// Moves a window so that its frame is centred on its screen's available area.
void CentreOnScreen(QWidget* window);

// Centres the window once more when a window manager has framed it: the
// frame is known only after the window is mapped. Call on the first show.
void RecentreWhenFramed(QWidget* window);
