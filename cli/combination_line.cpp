#include "combination_line.h"

#include "decimal.h"

#include <string>

CombinationLine::CombinationLine(const CombinationRules& rules)
    : rules_(rules)
{
    auto prepare = [](PoolNumbers& pool, PoolRule rule, const char* name) {
        pool.rule = rule;
        pool.name = name;
        pool.numbers.resize(static_cast<std::size_t>(rule.size > 0 ? rule.size : rule.balls));
    };
    prepare(main_, rules.main, "");
    prepare(bonus_, rules.bonus.value_or(PoolRule{}), "bonus ");
}

void CombinationLine::Begin()
{
    main_.count = bonus_.count = 0;
    afterPlus_ = false;
    error_.reset();
}

void CombinationLine::Fail(Reason reason, std::string text)
{
    if (!error_)
        error_ = LineError{reason, std::move(text)};
}

void CombinationLine::FailOutOfRange(const PoolNumbers& pool, exact::Count value, bool tooLarge)
{
    Fail(Reason::kOutOfRange, std::string(pool.name) + "outside 1.." + std::to_string(pool.rule.balls) + ": "
                                  + (tooLarge ? std::string("too large") : exact::ToDecimal(value)));
}

void CombinationLine::FailOrder(const PoolNumbers& pool, std::int32_t number)
{
    if (number == pool.last)
        Fail(Reason::kRepeated, std::string(pool.name) + "repeated: " + std::to_string(number));
    else
        Fail(Reason::kNotAscending, std::string(pool.name) + "not ascending: " + std::to_string(number) + " after "
                                        + std::to_string(pool.last));
}

// More than 19 digits: beyond any ball count.
void CombinationLine::WideNumber(exact::Count value, bool tooLarge, Pool pool)
{
    if (!error_)
        FailOutOfRange(pool == Pool::kBonus || afterPlus_ ? bonus_ : main_, value, tooLarge);
}

void CombinationLine::Word(std::string_view start, Pool /*pool*/)
{
    Fail(Reason::kNotANumber, "not a number: \"" + Printable(start) + "\"");
}

void CombinationLine::Plus()
{
    if (!rules_.bonus)
        Fail(Reason::kNotANumber, "not a number: \"+\", and there is no bonus pool");
    else if (afterPlus_)
        Fail(Reason::kNotANumber, "not a number: a second \"+\"");
    afterPlus_ = true;
}

void CombinationLine::CheckSorted(PoolNumbers& pool)
{
    if (error_)
        return;
    const auto kept = pool.kept();
    std::sort(kept.begin(), kept.end());
    const auto repeat = std::adjacent_find(kept.begin(), kept.end());
    if (repeat != kept.end())
        Fail(Reason::kRepeated, std::string(pool.name) + "repeated: " + std::to_string(*repeat));
}

void CombinationLine::FailCount(const PoolNumbers& pool)
{
    const std::string what = std::string(pool.name) + "numbers";
    if (pool.count == 0)
        Fail(Reason::kWrongCount, "wrong count: no " + what);
    else if (pool.rule.size > 0)
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(pool.count) + " " + what + ", expected "
                                      + std::to_string(pool.rule.size));
    else
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(pool.count) + " " + what + ", more than the "
                                      + std::to_string(pool.rule.balls) + " balls");
}
