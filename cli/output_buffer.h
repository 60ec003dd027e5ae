#pragma once

// Output gathered in a buffer of fixed size and written in large blocks.

#include "combinatorics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

class OutputBuffer {
public:
    static constexpr std::size_t kSize = std::size_t(1) << 16;

    // The file stays the caller's.
    explicit OutputBuffer(std::FILE* file);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void Put(char c)
    {
        if (used_ == buffer_.size())
            Drain();
        buffer_[used_++] = c;
    }
    void Put(std::string_view text);
    void PutNumber(std::int64_t value);
    void PutCount(exact::Count value);

    // Hands what is gathered to the file's own buffering, which passes each
    // line on at once to a terminal.
    void Drain();
    // Drains and flushes the file; false once any write has failed.
    bool Flush();

private:
    char* Reserve(std::size_t length);

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};
