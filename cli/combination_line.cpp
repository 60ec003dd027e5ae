#include "combination_line.h"

#include "wide_decimal.h"

#include <algorithm>
#include <string>

namespace {

std::string Range(std::int32_t balls)
{
    return "1.." + std::to_string(balls);
}

} // namespace

CombinationLine::CombinationLine(const CombinationRules& rules)
    : rules_(rules)
{
    // Beyond the ball count, a line can only be wrong; what it holds past
    // that is counted but not kept.
    auto prepare = [](PoolNumbers& pool, PoolRule rule, const char* name) {
        pool.rule = rule;
        pool.name = name;
        pool.capacity = static_cast<std::size_t>(rule.size > 0 ? rule.size : rule.balls);
        pool.numbers.reserve(pool.capacity);
    };
    prepare(main_, rules.main, "");
    prepare(bonus_, rules.bonus.value_or(PoolRule{}), "bonus ");
}

void CombinationLine::Begin()
{
    main_.count = bonus_.count = 0;
    main_.numbers.clear();
    bonus_.numbers.clear();
    afterPlus_ = false;
    error_.reset();
}

void CombinationLine::Fail(Reason reason, std::string text)
{
    if (!error_)
        error_ = LineError{reason, std::move(text)};
}

void CombinationLine::Number(exact::Count value, bool tooLarge, Pool pool)
{
    if (error_)
        return;
    if (pool == Pool::kBonus || afterPlus_)
        Add(bonus_, value, tooLarge);
    else
        Add(main_, value, tooLarge);
}

void CombinationLine::Add(PoolNumbers& pool, exact::Count value, bool tooLarge)
{
    const std::int32_t balls = pool.rule.balls;
    if (tooLarge || value < 1 || value > static_cast<exact::Count>(balls)) {
        Fail(Reason::kOutOfRange, std::string(pool.name) + "outside " + Range(balls) + ": "
                                      + (tooLarge ? std::string("too large") : exact::ToDecimal(value)));
        return;
    }
    const auto number = static_cast<std::int32_t>(value);
    if (!rules_.anyOrder && pool.count > 0) {
        if (number == pool.last) {
            Fail(Reason::kRepeated, std::string(pool.name) + "repeated: " + std::to_string(number));
            return;
        }
        if (number < pool.last) {
            Fail(Reason::kNotAscending, std::string(pool.name) + "not ascending: " + std::to_string(number)
                                            + " after " + std::to_string(pool.last));
            return;
        }
    }
    if (pool.count < pool.capacity)
        pool.numbers.push_back(number);
    ++pool.count;
    pool.last = number;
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

bool CombinationLine::End(std::size_t fieldsSeen, std::size_t fieldsWanted)
{
    if (!error_ && fieldsSeen < fieldsWanted)
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(fieldsSeen) + " fields, the numbers need field "
                                      + std::to_string(fieldsWanted));
    if (rules_.anyOrder) {
        CheckSorted(main_);
        CheckSorted(bonus_);
    }
    CheckCount(main_);
    if (rules_.bonus)
        CheckCount(bonus_);
    return !error_;
}

void CombinationLine::CheckSorted(PoolNumbers& pool)
{
    if (error_)
        return;
    std::sort(pool.numbers.begin(), pool.numbers.end());
    const auto repeat = std::adjacent_find(pool.numbers.begin(), pool.numbers.end());
    if (repeat != pool.numbers.end())
        Fail(Reason::kRepeated, std::string(pool.name) + "repeated: " + std::to_string(*repeat));
}

void CombinationLine::CheckCount(const PoolNumbers& pool)
{
    if (error_)
        return;
    const std::string what = std::string(pool.name) + "numbers";
    if (pool.count == 0)
        Fail(Reason::kWrongCount, "wrong count: no " + what);
    else if (pool.rule.size > 0 && pool.count != static_cast<std::size_t>(pool.rule.size))
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(pool.count) + " " + what + ", expected "
                                      + std::to_string(pool.rule.size));
    else if (pool.count > static_cast<std::size_t>(pool.rule.balls))
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(pool.count) + " " + what + ", more than the "
                                      + std::to_string(pool.rule.balls) + " balls");
}
