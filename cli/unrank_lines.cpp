#include "unrank_lines.h"

#include "wide_decimal.h"

std::unique_ptr<UnrankLines> UnrankLines::Make(const exact::CombinationSpace& main,
                                               const std::optional<exact::CombinationSpace>& bonus,
                                               exact::Convention convention, const TokenizerSettings& tokens,
                                               RecordWriter& writer, std::string& error)
{
    if (bonus && main.count() > exact::kCountMax / bonus->count()) {
        error = "C(" + std::to_string(main.balls()) + ", " + std::to_string(main.size()) + ") times C("
                + std::to_string(bonus->balls()) + ", " + std::to_string(bonus->size())
                + ") combinations do not fit in 128 bits";
        return nullptr;
    }
    return std::unique_ptr<UnrankLines>(new UnrankLines(main, bonus, convention, tokens, writer));
}

UnrankLines::UnrankLines(const exact::CombinationSpace& main, const std::optional<exact::CombinationSpace>& bonus,
                         exact::Convention convention, const TokenizerSettings& tokens, RecordWriter& writer)
    : main_(main),
      bonus_(bonus),
      bonusCount_(bonus ? bonus->count() : 1),
      total_(main.count() * bonusCount_),
      convention_(convention),
      tokens_(tokens),
      writer_(writer),
      tokenizer_(tokens_),
      mainNumbers_(static_cast<std::size_t>(main.size())),
      bonusNumbers_(bonus ? static_cast<std::size_t>(bonus->size()) : 0)
{
}

void UnrankLines::Begin()
{
    tokenizer_.Begin();
    line_.Begin();
}

void UnrankLines::Feed(std::string_view piece)
{
    if (!line_.failed())
        tokenizer_.Feed(piece, line_);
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
