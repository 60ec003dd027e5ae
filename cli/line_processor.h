#pragma once

// What the batch does with each line of input: the line comes in pieces, and
// once it is over, its record is written.

#include "line_error.h"
#include "record_writer.h"

#include <string_view>

class LineProcessor {
public:
    virtual ~LineProcessor() = default;

    virtual void Begin() = 0;
    virtual void Feed(std::string_view piece) = 0;
    // Writes the line's record, and returns why it is bad, or null.
    virtual const LineError* End(const Where& where) = 0;
};
