#pragma once

// Collects and checks the numbers of one combination line, fed to it by the
// tokenizer: the main numbers and, in a game with a second pool, the bonus
// numbers after a '+' or in the bonus fields. What every number goes
// through is inline; what builds a message is not.

#include "combinatorics.h"
#include "line_error.h"
#include "line_tokenizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct PoolRule {
    std::int32_t balls = 1;
    std::int32_t size = 0; // 0: any count from 1
};

struct CombinationRules {
    PoolRule main;
    std::optional<PoolRule> bonus;
    bool anyOrder = false; // sort the numbers instead of requiring them ascending
};

class CombinationLine {
public:
    explicit CombinationLine(const CombinationRules& rules);

    void Begin();
    void Number(std::uint64_t value, Pool pool);
    void WideNumber(exact::Count value, bool tooLarge, Pool pool);
    void Word(std::string_view start, Pool pool);
    void Plus();
    // Checks the counts once the line is over; false when it is bad.
    bool End(std::size_t fieldsSeen, std::size_t fieldsWanted);

    bool failed() const { return error_.has_value(); }
    const LineError& error() const { return *error_; }
    std::span<const std::int32_t> main() const { return main_.kept(); }
    std::span<const std::int32_t> bonus() const { return bonus_.kept(); }

private:
    struct PoolNumbers {
        PoolRule rule;
        const char* name; // "" or "bonus "
        std::size_t count = 0; // all the numbers seen, kept or not
        std::int32_t last = 0;
        // Room for the count the rule asks, or for the ball count: beyond
        // that a line can only be wrong, and the rest is counted, not kept.
        std::vector<std::int32_t> numbers;

        std::span<const std::int32_t> kept() const { return {numbers.data(), std::min(count, numbers.size())}; }
        std::span<std::int32_t> kept() { return {numbers.data(), std::min(count, numbers.size())}; }
    };

    void Add(PoolNumbers& pool, std::uint64_t value);
    void FailOutOfRange(const PoolNumbers& pool, exact::Count value, bool tooLarge);
    void FailOrder(const PoolNumbers& pool, std::int32_t number);
    void FailCount(const PoolNumbers& pool);
    void CheckSorted(PoolNumbers& pool);
    bool CountIsWrong(const PoolNumbers& pool) const;
    void Fail(Reason reason, std::string text);

    CombinationRules rules_;
    PoolNumbers main_;
    PoolNumbers bonus_;
    bool afterPlus_ = false;
    std::optional<LineError> error_;
};

inline void CombinationLine::Number(std::uint64_t value, Pool pool)
{
    if (error_)
        return;
    Add(pool == Pool::kBonus || afterPlus_ ? bonus_ : main_, value);
}

inline void CombinationLine::Add(PoolNumbers& pool, std::uint64_t value)
{
    // value - 1 wraps round for 0.
    if (value - 1 >= static_cast<std::uint64_t>(pool.rule.balls)) {
        FailOutOfRange(pool, value, false);
        return;
    }
    const auto number = static_cast<std::int32_t>(value);
    if (pool.count > 0 && number <= pool.last && !rules_.anyOrder) {
        FailOrder(pool, number);
        return;
    }
    if (pool.count < pool.numbers.size())
        pool.numbers[pool.count] = number;
    ++pool.count;
    pool.last = number;
}

inline bool CombinationLine::CountIsWrong(const PoolNumbers& pool) const
{
    return pool.count == 0 || (pool.rule.size > 0 && pool.count != static_cast<std::size_t>(pool.rule.size))
           || pool.count > static_cast<std::size_t>(pool.rule.balls);
}

inline bool CombinationLine::End(std::size_t fieldsSeen, std::size_t fieldsWanted)
{
    if (fieldsSeen < fieldsWanted && !error_)
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(fieldsSeen) + " fields, the numbers need field "
                                      + std::to_string(fieldsWanted));
    if (rules_.anyOrder) {
        CheckSorted(main_);
        CheckSorted(bonus_);
    }
    if (!error_ && CountIsWrong(main_))
        FailCount(main_);
    if (!error_ && rules_.bonus && CountIsWrong(bonus_))
        FailCount(bonus_);
    return !error_;
}
