#pragma once

#include "test_seams.h"

// Counts the beeps of refused keys and pastes while it exists, in place of
// the desktop's beep.
class BeepCounter {
public:
    BeepCounter() { SetBeepHandler([this] { ++count; }); }
    ~BeepCounter() { SetBeepHandler({}); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count = 0;
};
