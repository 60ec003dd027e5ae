#include "rank_lines.h"

#include "line_reader.h"
#include "plain_lines.h"

#include <array>
#include <string>

namespace {

std::string Binomial(std::int32_t balls, std::size_t size)
{
    return "C(" + std::to_string(balls) + ", " + std::to_string(size) + ")";
}

LineError TooManyCombinations(std::string count)
{
    return LineError{Reason::kCountTooLarge, "beyond 128 bits: " + count + " combinations"};
}

} // namespace

RankLines::RankLines(const RankSettings& settings, RecordWriter& writer)
    : settings_(settings),
      writer_(writer),
      tokenizer_(settings_.tokens),
      line_(settings_.rules),
      mainSpaces_(settings_.rules.main.balls),
      plainLines_(settings_.plainOutput && !settings_.tokens.mainFields && !settings_.rules.bonus
                  && !settings_.rules.anyOrder && !settings_.allConventions),
      numbers_(static_cast<std::size_t>(settings_.rules.main.size > 0 ? settings_.rules.main.size
                                                                       : settings_.rules.main.balls))
{
    if (settings_.rules.bonus)
        bonusSpaces_.emplace(settings_.rules.bonus->balls);
}

void RankLines::Begin()
{
    tokenizer_.Begin();
    line_.Begin();
}

void RankLines::Feed(std::string_view piece, bool lineGoesOn)
{
    if (!line_.failed())
        tokenizer_.Feed(piece, line_, lineGoesOn);
}

void RankLines::FeedLine(std::string_view line)
{
    tokenizer_.FeedLine(line, line_);
}

const LineError* RankLines::Fail(const Where& where, const LineError& error)
{
    writer_.Failed(where, error);
    return &error;
}

// Two pools count as one: (main index) × C(M, j) + (bonus index), from 0.
exact::Count RankLines::Rank0(const exact::CombinationSpace& main, const exact::CombinationSpace* bonus, exact::Order order) const
{
    const exact::Count rank = main.Rank(line_.main(), order);
    if (!bonus)
        return rank;
    return rank * bonus->count() + bonus->Rank(line_.bonus(), order);
}

const LineError* RankLines::End(const Where& where)
{
    if (!line_.failed())
        tokenizer_.End(line_);
    if (!line_.End(tokenizer_.fieldsSeen(), tokenizer_.fieldsWanted()))
        return Fail(where, line_.error());

    const exact::CombinationSpace* main = mainSpaces_.Get(static_cast<std::int32_t>(line_.main().size()));
    if (!main)
        return Fail(where, error_.emplace(TooManyCombinations(Binomial(settings_.rules.main.balls, line_.main().size()))));
    const exact::CombinationSpace* bonus = nullptr;
    if (bonusSpaces_) {
        bonus = bonusSpaces_->Get(static_cast<std::int32_t>(line_.bonus().size()));
        if (!bonus)
            return Fail(where, error_.emplace(TooManyCombinations(Binomial(settings_.rules.bonus->balls, line_.bonus().size()))));
        if (main->count() > exact::kCountMax / bonus->count())
            return Fail(where, error_.emplace(TooManyCombinations(
                                   Binomial(main->balls(), line_.main().size()) + " times "
                                   + Binomial(bonus->balls(), line_.bonus().size()))));
    }

    const Combination combination{line_.main(), line_.bonus()};
    if (settings_.allConventions) {
        const exact::Count lex = Rank0(*main, bonus, exact::Order::kLexicographic);
        const exact::Count colex = Rank0(*main, bonus, exact::Order::kColexicographic);
        const std::array<exact::Count, 4> indexes{lex + 1, lex, colex + 1, colex};
        writer_.Ranked(where, combination, indexes);
    } else {
        const exact::Count index = Rank0(*main, bonus, settings_.convention.order) + (settings_.convention.zeroBased ? 0 : 1);
        writer_.Ranked(where, combination, std::span<const exact::Count>(&index, 1));
    }
    return nullptr;
}

static_assert(plain::kReadsPast <= LineReader::kPadding);

std::size_t RankLines::FeedPlainLines(std::string_view buffer, std::uint64_t& lines)
{
    lines = 0;
    if (!plainLines_)
        return 0;
    const std::string_view lineBuffer = plain::WholeLines(buffer);
    if (settings_.rules.main.size > 0)
        if (const exact::CombinationSpace* space = mainSpaces_.Get(settings_.rules.main.size))
            if (const auto terms = space->NarrowTerms(settings_.convention.order))
                return FeedPlainLinesOfSize(lineBuffer, *terms, lines);
    const char* const start = lineBuffer.data();
    const char* const end = start + lineBuffer.size();
    const char* at = start;
    const auto size = static_cast<std::size_t>(settings_.rules.main.size);
    const exact::Count first = settings_.convention.zeroBased ? 0 : 1;
    while (at < end) {
        std::size_t count = 0;
        const char* next = plain::ScanCombination(at, settings_.rules.main.balls, numbers_.data(), numbers_.size(), count);
        if (!next || (size > 0 && count != size))
            break;
        const exact::CombinationSpace* space = mainSpaces_.Get(static_cast<std::int32_t>(count));
        if (!space)
            break;
        const std::span<const std::int32_t> combination(numbers_.data(), count);
        writer_.BareIndex(space->Rank(combination, settings_.convention.order) + first);
        at = next;
        ++lines;
    }
    return static_cast<std::size_t>(at - start);
}

// The common case of a file of one size and a count within 64 bits: each
// number adds its term to the rank as it is read.
std::size_t RankLines::FeedPlainLinesOfSize(std::string_view lineBuffer, const exact::CombinationSpace::RankTerms& terms,
                                            std::uint64_t& lines)
{
    const char* const start = lineBuffer.data();
    const char* const end = start + lineBuffer.size();
    const char* at = start;
    const auto size = static_cast<std::size_t>(settings_.rules.main.size);
    const std::uint64_t first = settings_.convention.zeroBased ? 0 : 1;
    while (at < end) {
        std::size_t count = 0;
        std::uint64_t sum = 0;
        const char* next = plain::ScanNumbers(at, settings_.rules.main.balls, size, count,
                                              [&](std::size_t place, std::int32_t number) { sum += terms.Term(place, number); });
        if (!next || count != size)
            break;
        writer_.BareIndex(terms.Finish(sum) + first);
        at = next;
        ++lines;
    }
    return static_cast<std::size_t>(at - start);
}
