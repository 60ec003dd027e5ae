#include "unrank_lines.h"

#include "line_reader.h"
#include "plain_lines.h"
#include "decimal.h"

std::unique_ptr<UnrankLines> UnrankLines::Make(const exact::CombinationSpace& main,
                                               const std::optional<exact::CombinationSpace>& bonus,
                                               exact::Convention convention, const TokenizerSettings& tokens,
                                               bool plainOutput, RecordWriter& writer, std::string& error)
{
    if (bonus && main.count() > exact::kCountMax / bonus->count()) {
        error = "C(" + std::to_string(main.balls()) + ", " + std::to_string(main.size()) + ") times C("
                + std::to_string(bonus->balls()) + ", " + std::to_string(bonus->size())
                + ") combinations do not fit in 128 bits";
        return nullptr;
    }
    return std::unique_ptr<UnrankLines>(new UnrankLines(main, bonus, convention, tokens, plainOutput, writer));
}

UnrankLines::UnrankLines(const exact::CombinationSpace& main, const std::optional<exact::CombinationSpace>& bonus,
                         exact::Convention convention, const TokenizerSettings& tokens, bool plainOutput,
                         RecordWriter& writer)
    : main_(main),
      bonus_(bonus),
      bonusCount_(bonus ? bonus->count() : 1),
      total_(main.count() * bonusCount_),
      convention_(convention),
      tokens_(tokens),
      writer_(writer),
      tokenizer_(tokens_),
      mainNumbers_(static_cast<std::size_t>(main.size())),
      bonusNumbers_(bonus ? static_cast<std::size_t>(bonus->size()) : 0),
      plainLines_(plainOutput && !tokens.mainFields && !bonus),
      groupNumbers_(kGroup * static_cast<std::size_t>(main.size()))
{
}

void UnrankLines::Begin()
{
    tokenizer_.Begin();
    line_.Begin();
}

void UnrankLines::Feed(std::string_view piece, bool lineGoesOn)
{
    if (!line_.failed())
        tokenizer_.Feed(piece, line_, lineGoesOn);
}

void UnrankLines::FeedLine(std::string_view line)
{
    tokenizer_.FeedLine(line, line_);
}

const LineError* UnrankLines::End(const Where& where)
{
    if (!line_.failed())
        tokenizer_.End(line_);
    if (!line_.End(tokenizer_.fieldsSeen(), tokenizer_.fieldsWanted())) {
        writer_.Failed(where, line_.error());
        return &line_.error();
    }
    // The range of the convention: 0..total - 1 or 1..total.
    const exact::Count first = convention_.zeroBased ? 0 : 1;
    const exact::Count index = line_.index();
    if (line_.tooLarge() || index < first || index - first >= total_) {
        const std::string range = exact::ToDecimal(first) + ".." + exact::ToDecimal(total_ - 1 + first);
        error_.emplace(LineError{Reason::kIndexOutOfRange, "index outside " + range + ": "
                                                               + (line_.tooLarge() ? "too large" : exact::ToDecimal(index))});
        writer_.Failed(where, *error_);
        return &*error_;
    }
    // Two pools count as one: (main index) × C(M, j) + (bonus index), from 0.
    const exact::Count rank = index - first;
    if (bonus_) {
        main_.Unrank(rank / bonusCount_, convention_.order, mainNumbers_);
        bonus_->Unrank(rank % bonusCount_, convention_.order, bonusNumbers_);
    } else {
        main_.Unrank(rank, convention_.order, mainNumbers_);
    }
    writer_.Unranked(where, index, Combination{mainNumbers_, bonusNumbers_});
    return nullptr;
}

static_assert(plain::kReadsPast <= LineReader::kPadding);

// Lines in groups: their indexes first, then all of them unranked side by
// side, then their records.
std::size_t UnrankLines::FeedPlainLines(std::string_view buffer, std::uint64_t& lines)
{
    lines = 0;
    if (!plainLines_)
        return 0;
    const std::string_view lineBuffer = plain::WholeLines(buffer);
    const char* const start = lineBuffer.data();
    const char* const end = start + lineBuffer.size();
    const char* at = start;
    const exact::Count first = convention_.zeroBased ? 0 : 1;
    const auto k = static_cast<std::size_t>(main_.size());
    bool more = true;
    while (more) {
        std::size_t group = 0;
        while (group < kGroup) {
            std::uint64_t index = 0;
            const char* next = at < end ? plain::ScanIndex(at, index) : nullptr;
            if (!next || index < first || index - first >= total_) {
                more = false;
                break;
            }
            groupRanks_[group] = index - first;
            ++group;
            at = next;
        }
        main_.UnrankMany(std::span<const exact::Count>(groupRanks_.data(), group), convention_.order,
                         std::span<std::int32_t>(groupNumbers_.data(), group * k));
        for (std::size_t i = 0; i < group; ++i)
            writer_.BareCombination(std::span<const std::int32_t>(groupNumbers_.data() + i * k, k));
        lines += group;
    }
    return static_cast<std::size_t>(at - start);
}
