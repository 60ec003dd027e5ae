#pragma once

// What the batch does with each line of input: the line comes in pieces, and
// once it is over, its record is written.

#include "line_error.h"
#include "record_writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class LineProcessor {
public:
    virtual ~LineProcessor() = default;

    virtual void Begin() = 0;
    // lineGoesOn: more pieces of the line follow.
    virtual void Feed(std::string_view piece, bool lineGoesOn) = 0;
    // A line in one piece, the common case, instead of Feed.
    virtual void FeedLine(std::string_view line) = 0;
    // Writes the line's record, and returns why it is bad, or null.
    virtual const LineError* End(const Where& where) = 0;

    // The fast way, for whole lines in a buffer: handles the lines at its
    // start for as long as they are plain (see plain_lines.h) and writes
    // their records; returns the bytes it took and sets `lines` to their
    // count. The line it stops at goes the general way. It may read up to
    // LineReader::kPadding bytes past the end of the buffer.
    virtual std::size_t FeedPlainLines(std::string_view /*buffer*/, std::uint64_t& lines)
    {
        lines = 0;
        return 0;
    }
};
