#pragma once

// vemtaro-index as a whole: the arguments, then count, rank or unrank.

#include "batch.h"
#include "input.h"

#include <cstdio>

struct Streams {
    ByteSource& in;
    std::FILE* out;
    std::FILE* errors;
    ScanCounts* counts = nullptr; // for the tests: what the batch read
};

struct Arguments;

// Returns the exit status: 0 when everything succeeded, 1 when a line or the
// count failed, 2 for a usage error or trouble reading or writing.
int RunVemtaroIndex(int argc, const char* const* argv, const Streams& streams);
// The same once the arguments are parsed: count, rank or unrank.
int RunCommand(const Arguments& arguments, const Streams& streams);
