#pragma once

#include "windows_api.h"

// Moves a top-level window so that its frame is centred on the work area of
// its monitor (the desktop less the taskbar), keeping its size.
void CentreInWorkArea(HWND window);
