#pragma once

// Collects the one index of a line for unranking, fed to it by the tokenizer.
// Whether the index is within range is the caller's to check.

#include "combinatorics.h"
#include "line_error.h"
#include "line_tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class IndexLine {
public:
    void Begin();
    void Number(std::uint64_t value, Pool pool) { WideNumber(value, false, pool); }
    void WideNumber(exact::Count value, bool tooLarge, Pool /*pool*/)
    {
        if (count_++ == 0) {
            index_ = value;
            tooLarge_ = tooLarge;
        }
    }
    void Word(std::string_view start, Pool pool);
    void Plus();
    // Checks that there was exactly one number; false when the line is bad.
    bool End(std::size_t fieldsSeen, std::size_t fieldsWanted);

    bool failed() const { return error_.has_value(); }
    const LineError& error() const { return *error_; }
    exact::Count index() const { return index_; }
    // More than 128 bits: outside any range.
    bool tooLarge() const { return tooLarge_; }

private:
    void Fail(Reason reason, std::string text);

    std::size_t count_ = 0;
    exact::Count index_ = 0;
    bool tooLarge_ = false;
    std::optional<LineError> error_;
};
