#pragma once

// Finds in a row of ascending 64-bit counts the last column whose count is at
// most a given value, in a few steps that do not branch on the data: a table
// indexed by the value's magnitude (its bit length and the bits after the
// leading one) gives a column at most a few short of the answer, and a fixed
// number of compare-and-steps close the gap. Unranking does this once per
// number, and a plain binary search spends most of its time waiting.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class ColumnGuide {
public:
    // The table has `rows` rows of `stride` entries: each ascending from 0 in
    // column 0, and ending in a column of UINT64_MAX that no search passes.
    // Nullopt when no guide of modest size gets within a few steps.
    static std::optional<ColumnGuide> Make(const std::uint64_t* table, std::size_t rows, std::size_t stride);

    static constexpr unsigned kMostSteps = 2;

    // The steps after the guess, at most kMostSteps.
    unsigned steps() const { return steps_; }

    // What a search reads, copied out so that a loop can keep it in
    // registers while it stores elsewhere.
    struct View {
        const std::uint16_t* guesses;
        std::size_t buckets;
        unsigned bits;

        // row is row rowIndex of the table, value below 2^64 - 1; kSteps
        // must be steps().
        template <unsigned kSteps>
        std::size_t LastColumnWithin(const std::uint64_t* row, std::size_t rowIndex, std::uint64_t value) const
        {
            std::size_t column = guesses[rowIndex * buckets + Bucket(value, bits)];
            for (unsigned step = 0; step < kSteps; ++step)
                column += row[column + 1] <= value ? 1 : 0;
            return column;
        }
    };
    View view() const { return View{guesses_.data(), buckets_, bits_}; }

private:
    ColumnGuide(unsigned bits, unsigned steps, std::vector<std::uint16_t> guesses)
        : bits_(bits), steps_(steps), buckets_(std::size_t(65) << bits), guesses_(std::move(guesses))
    {
    }

    // Of value + 1, never 0 for the values of a table below 2^64 - 1: the bit
    // length, then the `bits` bits after the leading one.
    static std::size_t Bucket(std::uint64_t value, unsigned bits)
    {
        const std::uint64_t above = value + 1;
        const int zeros = std::countl_zero(above | 1); // | 1: the compiler then need not test for 0
        const auto length = static_cast<std::size_t>(64 - zeros);
        return (length << bits) | static_cast<std::size_t>(((above << zeros) << 1) >> (64 - bits));
    }
    // The smallest value whose bucket this is (for buckets no value has, a
    // value below those of the next).
    static std::uint64_t SmallestIn(std::size_t bucket, unsigned bits);

    unsigned bits_;
    unsigned steps_;
    std::size_t buckets_;               // per row
    std::vector<std::uint16_t> guesses_; // per row and bucket: the answer for the bucket's smallest value
};
