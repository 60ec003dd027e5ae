#pragma once

// Ranks the combination on each line, with its bonus numbers when the game
// has a second pool: the line's tokens checked in order, its index written
// once it is over, or its first fault explained.

#include "batch.h"
#include "combinatorics.h"
#include "line_error.h"
#include "record_writer.h"
#include "scanner.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct PoolRule {
    std::int32_t balls = 1;
    std::int32_t size = 0; // 0: the count of the first good line of each input
};

struct RankSettings {
    PoolRule main;
    std::optional<PoolRule> bonus;
    bool anyOrder = false; // sort the numbers instead of requiring them ascending
    bool bonusLast = false; // the last numbers of the line, as many as the bonus pool's size, are its
    exact::Convention convention;
    bool allConventions = false;
};

// Where the checked lines go: a record writer, or a command's own use of
// the combinations.
template <class T>
concept RankOutput = requires(T& output, const Where& where, const Combination& combination,
                              std::span<const exact::Count> indexes, const LineError& error,
                              std::span<const std::string> names) {
    output.Ranked(where, combination, indexes);
    output.Failed(where, error);
    output.Skipped(where);
    output.Names(names);
};

template <RankOutput Output>
class RankLines {
public:
    static constexpr bool kLongNumbers = false;

    RankLines(const RankSettings& settings, Output& writer, FaultReport& faults);

    // Each input sets the sizes not given by its own first good line.
    void StartInput(std::string_view source)
    {
        source_ = source;
        main_.rule.size = settings_.main.size;
        main_.sizeSetBy = 0;
        bonus_.rule.size = settings_.bonus ? settings_.bonus->size : 0;
        bonus_.sizeSetBy = 0;
    }
    void Part(const LineTokens& tokens) { Take(tokens); }
    bool EndLine(const LineTokens& tokens, const LineEnd& line);
    void Flush() {}

private:
    struct PoolNumbers {
        PoolRule rule;
        const char* name; // "" or "bonus "
        const char* sizeOption; // the option that gives the size
        std::uint64_t sizeSetBy = 0; // the line that set the size, when no option gave it
        std::size_t count = 0; // all the numbers seen, kept or not
        std::uint64_t last = 0;
        // Room for the count the rule asks, or for the ball count: beyond
        // that a line can only be wrong, and the rest is counted, not kept.
        std::vector<std::int32_t> numbers;
        // The spaces of the counts seen, the newest last: most files have
        // one, and a table is cheap to build again.
        std::vector<exact::CombinationSpace> spaces;
        // The space of one line's numbers, when the pool's own does not fit
        // in 128 bits and the order is colexicographic.
        std::optional<exact::CombinationSpace> lineSpace;

        std::span<std::int32_t> kept() { return {numbers.data(), std::min(count, numbers.size())}; }
    };

    // The rule every number meets, in one comparison (value - 1 wraps round
    // for 0): above the last number and at most the ball count.
    static bool Outside(Token value, std::uint64_t last, std::int32_t balls)
    {
        return value - last - 1 >= static_cast<std::uint64_t>(balls) - last;
    }
    // Whether a count of numbers is one the pool takes.
    static bool CountFits(const PoolNumbers& pool)
    {
        return pool.count > 0 && (pool.rule.size == 0 || pool.count == static_cast<std::size_t>(pool.rule.size))
               && pool.count <= static_cast<std::size_t>(pool.rule.balls);
    }

    void Take(const LineTokens& tokens);
    void TakeNumber(PoolNumbers& pool, Token value);
    void Plus();
    void Fail(LineError error);
    void FailNumber(const PoolNumbers& pool, std::uint64_t value);
    void CheckCounts(PoolNumbers& pool);
    // --bonus-last: the line's last numbers moved to the bonus pool, then
    // each pool's numbers checked in their order.
    void SplitBonusLast();
    void CheckInOrder(PoolNumbers& pool);
    // The sizes not given, from the first good line of the input.
    void LearnSizes(const LineEnd& line)
    {
        if (main_.rule.size == 0 || (settings_.bonus && bonus_.rule.size == 0)) [[unlikely]]
            SetSizes(line);
    }
    void SetSizes(const LineEnd& line);
    // Null, with the fault, when the count does not fit in 128 bits.
    const exact::CombinationSpace* Space(PoolNumbers& pool)
    {
        const auto& spaces = pool.spaces;
        return !spaces.empty() && spaces.back().size() == static_cast<std::int32_t>(pool.count) ? &spaces.back()
                                                                                              : FindSpace(pool);
    }
    const exact::CombinationSpace* FindSpace(PoolNumbers& pool);
    bool ColexOnly() const
    {
        return settings_.convention.order == exact::Order::kColexicographic && !settings_.allConventions;
    }
    // Writes the line's record; false, with the fault, when it has none.
    bool Write(const LineEnd& line);
    bool WriteRecord(const LineEnd& line);
    bool Finish(const LineEnd& line);
    // A header or blank line; what came of it so far is dropped.
    bool NoData(const LineEnd& line);
    void Reset();

    RankSettings settings_;
    Output& writer_;
    FaultReport& faults_;
    std::string_view source_;
    bool plain_; // one pool, ascending: a whole line is checked at once
    PoolNumbers main_;
    PoolNumbers bonus_;
    bool bonusField_ = false;
    bool afterPlus_ = false;
    std::optional<LineError> error_; // the line's first fault
};

// The common line at once: whole, each token a number that meets the rule,
// as many as the pool takes. Any other goes token by token.
template <RankOutput Output>
inline bool RankLines<Output>::EndLine(const LineTokens& tokens, const LineEnd& line)
{
    if (line.kind != LineKind::kData) [[unlikely]]
        return NoData(line);
    if (plain_ && tokens.whole && tokens.count <= main_.numbers.size() && line.fieldsFit()) {
        std::uint64_t last = 0;
        bool outside = false;
        for (std::size_t i = 0; i < tokens.count; ++i) {
            outside |= Outside(tokens[i], last, main_.rule.balls);
            last = tokens[i];
            main_.numbers[i] = static_cast<std::int32_t>(last);
        }
        main_.count = tokens.count;
        if (!outside && CountFits(main_) && Write(line)) {
            LearnSizes(line);
            main_.count = 0;
            return true;
        }
        main_.count = 0;
        error_.reset();
    }
    Take(tokens);
    return Finish(line);
}

template <RankOutput Output>
inline bool RankLines<Output>::Write(const LineEnd& line)
{
    if (settings_.bonus || settings_.allConventions)
        return WriteRecord(line);
    const exact::CombinationSpace* space = Space(main_);
    if (!space)
        return false;
    const exact::Count index = space->Rank(main_.kept(), settings_.convention.order) + settings_.convention.first();
    writer_.Ranked(Where{source_, line.number, line.kept}, Combination{main_.kept(), {}},
                   std::span<const exact::Count>(&index, 1));
    return true;
}
