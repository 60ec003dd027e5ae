#pragma once

// Runs a line processor over every line of each input in turn, reports each
// bad line on the error stream, and works out the exit status.

#include "line_processor.h"
#include "output_buffer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class LineReader;

struct BatchOptions {
    bool header = false; // the first line of each file names its columns
    bool strict = false; // stop at the first bad line
    bool plainLines = true; // let the processor take the fast way where it can
};

class Batch {
public:
    Batch(LineProcessor& processor, OutputBuffer& out, std::FILE* errors, BatchOptions options);

    // Each returns false when the batch is to stop.
    // The numbers given on the command line, as one line.
    bool RunText(std::string_view text);
    // A file by its name, or "-" for the standard input, read from in.
    bool RunFile(const std::string& path, std::FILE* in);

    // 0 when every line succeeded, 1 when any failed, 2 when an input could
    // not be read or the output not written.
    int Finish();

private:
    bool RunLines(LineReader& reader, std::string_view source, bool lineAtATime);
    bool EndLine(const Where& where, std::string_view text, std::size_t length);
    void Trouble(const std::string& message);

    LineProcessor& processor_;
    OutputBuffer& out_;
    std::FILE* errors_;
    BatchOptions options_;
    std::uint64_t failures_ = 0;
    bool trouble_ = false;
};

// One line on the error stream, after the program's name.
void WriteMessage(std::FILE* errors, std::string_view message);
