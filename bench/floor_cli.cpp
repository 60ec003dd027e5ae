// The least time the batch's job takes on this machine: the same parts as
// vemtaro-index (the wide line reader, ranking, unranking many at
// once, the output buffer), and nothing else. No line numbers, no messages,
// no checks: compare_cli.py gives it only good lines of the two common
// shapes and compares its answers with the program's. A number is only kept
// within the tables, so that a bad line cannot read outside them.
//
// Usage: floor_cli rank|unrank BALLS SIZE < input > output
// Linux only, as the comparison is.
#include "combinatorics.h"
#include "output_buffer.h"
#include "scanner.h"
#include "wide_lines.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlock = std::size_t(1) << 16;

// Calls line(at) for each whole line of the standard input, read in blocks
// as the batch reads them; line returns the length it took, or 0 to stop.
// Each read goes to the same aligned place, as the batch's do (the kernel
// copies to an unaligned one far more slowly), and the line it cut is moved
// to just before it.
template <class Line>
bool EachLine(Line line)
{
    std::vector<char> buffer(2 * kBlock + kScanPadding);
    char* const block = buffer.data() + kBlock;
    std::size_t carried = 0;
    for (;;) {
        const ssize_t got = read(0, block, kBlock);
        if (got < 0)
            return false;
        if (got == 0)
            return carried == 0;
        const char* at = block - carried;
        const char* const end = block + got;
        std::memset(block + got, 0, kScanPadding);
        const char* last = end;
        while (last > at && last[-1] != '\n')
            --last;
        while (at < last) {
            const std::size_t length = line(at);
            if (length == 0)
                return false;
            at += length + 1;
        }
        carried = static_cast<std::size_t>(end - last);
        if (carried > kBlock)
            return false; // no line of the two shapes is that long
        std::memmove(block - carried, last, carried);
    }
}

bool Rank(const exact::CombinationSpace& space, OutputBuffer& out)
{
    const auto size = static_cast<std::size_t>(space.size());
    const auto balls = static_cast<std::uint64_t>(space.balls());
    std::vector<std::int32_t> combination(size);
    return EachLine([&](const char* at) -> std::size_t {
        std::uint64_t numbers[32];
        std::size_t count = 0;
        const std::size_t length = scan_detail::WideBallLine(at, numbers, count);
        if (length == 0 || count != size)
            return 0;
        for (std::size_t i = 0; i < size; ++i)
            combination[i] = static_cast<std::int32_t>(std::clamp<std::uint64_t>(numbers[i], 1, balls));
        out.PutCount(space.Rank(combination, exact::Order::kLexicographic) + 1);
        out.Put('\n');
        return length;
    });
}

bool Unrank(const exact::CombinationSpace& space, OutputBuffer& out)
{
    constexpr std::size_t kGroup = 32;
    const auto size = static_cast<std::size_t>(space.size());
    std::array<exact::Count, kGroup> ranks{};
    std::vector<std::int32_t> numbers(kGroup * size);
    std::size_t grouped = 0;
    const auto flush = [&] {
        space.UnrankMany(std::span<const exact::Count>(ranks.data(), grouped), exact::Order::kLexicographic, numbers);
        for (std::size_t i = 0; i < grouped; ++i) {
            out.PutBallNumbers(std::span<const std::int32_t>(numbers).subspan(i * size, size), ' ');
            out.Put('\n');
        }
        grouped = 0;
    };
    const bool read = EachLine([&](const char* at) -> std::size_t {
        // Up to eight digits at once, as the scanner reads an index, then any more.
        const std::uint64_t word = scan_detail::LoadEight(at);
        std::size_t length = static_cast<std::size_t>(std::countr_zero(scan_detail::NonDigits(word))) / 8;
        std::uint64_t index = scan_detail::EightDigitsValue(word, static_cast<unsigned>(std::max<std::size_t>(length, 1)));
        for (; at[length] >= '0' && at[length] <= '9' && length < 19; ++length)
            index = index * 10 + static_cast<std::uint64_t>(at[length] - '0');
        if (at[length] == '\r')
            ++length;
        if (length == 0 || at[length] != '\n')
            return 0;
        ranks[grouped++] = std::clamp<exact::Count>(index, 1, space.count()) - 1;
        if (grouped == kGroup)
            flush();
        return length;
    });
    flush();
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::string_view command = argv[1];
    const auto space = exact::CombinationSpace::Make(std::atoi(argv[2]), std::atoi(argv[3]));
    if (!space)
        return 2;
    OutputBuffer out(stdout);
    const bool done = command == "rank" ? Rank(*space, out) : command == "unrank" && Unrank(*space, out);
    return out.Flush() && done ? 0 : 1;
}
