#include "column_guide.h"

#include <algorithm>
#include <limits>

namespace {

constexpr unsigned kMostBits = 7;
constexpr std::size_t kMostGuesses = std::size_t(1) << 20;

} // namespace

std::uint64_t ColumnGuide::SmallestIn(std::size_t bucket, unsigned bits)
{
    const auto length = static_cast<unsigned>(bucket >> bits);
    if (length <= 1)
        return 0; // value + 1 is 1
    const std::uint64_t after = bucket & ((std::size_t(1) << bits) - 1);
    const unsigned below = length - 1; // the bits below the leading one
    const std::uint64_t lead = std::uint64_t(1) << below;
    // Short values have fewer bits than the bucket names; it then starts at
    // the value that has those it has. The bucket is of value + 1.
    return (lead | (below >= bits ? after << (below - bits) : after >> (bits - below))) - 1;
}

std::optional<ColumnGuide> ColumnGuide::Make(const std::uint64_t* table, std::size_t rows, std::size_t stride)
{
    const std::size_t columns = stride - 1; // without the sentinel
    if (columns > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    for (unsigned bits = 1; bits <= kMostBits; ++bits) {
        const std::size_t buckets = std::size_t(65) << bits;
        if (rows * buckets > kMostGuesses)
            break;
        std::vector<std::uint16_t> guesses(rows * buckets);
        unsigned steps = 0;
        for (std::size_t r = 0; r < rows && steps <= kMostSteps; ++r) {
            const std::uint64_t* row = table + r * stride;
            // A bucket's guess is the last column whose entry is at most the
            // bucket's smallest value. The entries and the smallest values
            // both ascend, so the columns in turn take the buckets from the
            // one their entry starts (or else the next) on.
            std::uint16_t* const guess = guesses.data() + r * buckets;
            std::size_t from = 0; // the first bucket that no column has taken
            std::size_t column = 0;
            for (; column < columns; ++column) {
                const std::size_t bucket = Bucket(row[column], bits);
                const std::size_t first = SmallestIn(bucket, bits) == row[column] ? bucket : bucket + 1;
                if (first > from) {
                    std::fill(guess + from, guess + first, static_cast<std::uint16_t>(column > 0 ? column - 1 : 0));
                    from = first;
                }
            }
            std::fill(guess + from, guess + buckets, static_cast<std::uint16_t>(columns - 1));
            // The farthest a value lies from its bucket's guess: at the start
            // of each column's range.
            for (column = 0; column < columns; ++column) {
                const std::size_t guess = guesses[r * buckets + Bucket(row[column], bits)];
                if (column > guess)
                    steps = std::max(steps, static_cast<unsigned>(std::min<std::size_t>(column - guess, kMostSteps + 1)));
            }
        }
        if (steps <= kMostSteps)
            return ColumnGuide(bits, steps, std::move(guesses));
    }
    return std::nullopt;
}
