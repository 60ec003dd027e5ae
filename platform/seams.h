#pragma once

// The seams of test_seams.h as the backends reach them.

#include "test_seams.h"

// The observer a test set, or an empty function.
const MessageBoxObserver& CurrentMessageBoxObserver();

// The beep for a refused key or paste: the test's handler, or DesktopBeep.
void BeepRefusedKey();

// The desktop's own beep; each backend defines it.
void DesktopBeep();
