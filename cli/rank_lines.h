#pragma once

// Ranks each line's combination, with its bonus numbers when the game has a
// second pool.

#include "combination_line.h"
#include "line_processor.h"
#include "line_tokenizer.h"
#include "space_cache.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct RankSettings {
    CombinationRules rules;
    TokenizerSettings tokens;
    exact::Convention convention;
    bool allConventions = false;
    bool plainOutput = false; // records are the bare index: plain lines may take the fast way
};

class RankLines : public LineProcessor {
public:
    RankLines(const RankSettings& settings, RecordWriter& writer);

    void Begin() override;
    void Feed(std::string_view piece, bool lineGoesOn) override;
    void FeedLine(std::string_view line) override;
    const LineError* End(const Where& where) override;
    std::size_t FeedPlainLines(std::string_view buffer, std::uint64_t& lines) override;

private:
    // The index of the line's combination in the order, counted from 0.
    exact::Count Rank0(const exact::CombinationSpace& main, const exact::CombinationSpace* bonus, exact::Order order) const;
    const LineError* Fail(const Where& where, const LineError& error);
    std::size_t FeedPlainLinesOfSize(std::string_view lineBuffer, const exact::CombinationSpace::RankTerms& terms,
                                     std::uint64_t& lines);

    RankSettings settings_;
    RecordWriter& writer_;
    LineTokenizer tokenizer_;
    CombinationLine line_;
    SpaceCache mainSpaces_;
    std::optional<SpaceCache> bonusSpaces_;
    std::optional<LineError> error_;
    bool plainLines_;                   // whether FeedPlainLines may take any
    std::vector<std::int32_t> numbers_; // its combination
};
