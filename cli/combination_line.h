#pragma once

// Collects and checks the numbers of one combination line, fed to it by the
// tokenizer: the main numbers and, in a game with a second pool, the bonus
// numbers after a '+' or in the bonus fields.

#include "combinatorics.h"
#include "line_error.h"
#include "line_tokenizer.h"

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
    void Number(exact::Count value, bool tooLarge, Pool pool);
    void Word(std::string_view start, Pool pool);
    void Plus();
    // Checks the counts once the line is over; false when it is bad.
    bool End(std::size_t fieldsSeen, std::size_t fieldsWanted);

    bool failed() const { return error_.has_value(); }
    const LineError& error() const { return *error_; }
    std::span<const std::int32_t> main() const { return main_.numbers; }
    std::span<const std::int32_t> bonus() const { return bonus_.numbers; }

private:
    struct PoolNumbers {
        PoolRule rule;
        const char* name; // "" or "bonus "
        std::size_t capacity = 0;
        std::size_t count = 0;
        std::int32_t last = 0;
        std::vector<std::int32_t> numbers;
    };

    void Add(PoolNumbers& pool, exact::Count value, bool tooLarge);
    void CheckSorted(PoolNumbers& pool);
    void CheckCount(const PoolNumbers& pool);
    void Fail(Reason reason, std::string text);

    CombinationRules rules_;
    PoolNumbers main_;
    PoolNumbers bonus_;
    bool afterPlus_ = false;
    std::optional<LineError> error_;
};
