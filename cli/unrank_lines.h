#pragma once

// The combination at each line's index, with its bonus numbers when the game
// has a second pool.

#include "combinatorics.h"
#include "index_line.h"
#include "line_processor.h"
#include "line_tokenizer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UnrankLines : public LineProcessor {
public:
    // Null, with the reason in error, when the count of combinations does not
    // fit in 128 bits.
    // plainOutput: records are the bare combination, so that plain lines
    // may take the fast way.
    static std::unique_ptr<UnrankLines> Make(const exact::CombinationSpace& main,
                                             const std::optional<exact::CombinationSpace>& bonus,
                                             exact::Convention convention, const TokenizerSettings& tokens,
                                             bool plainOutput, RecordWriter& writer, std::string& error);

    void Begin() override;
    void Feed(std::string_view piece, bool lineGoesOn) override;
    void FeedLine(std::string_view line) override;
    const LineError* End(const Where& where) override;
    std::size_t FeedPlainLines(std::string_view buffer, std::uint64_t& lines) override;

private:
    UnrankLines(const exact::CombinationSpace& main, const std::optional<exact::CombinationSpace>& bonus,
                exact::Convention convention, const TokenizerSettings& tokens, bool plainOutput, RecordWriter& writer);

    // Up to this many plain lines are unranked together.
    static constexpr std::size_t kGroup = 32;

    exact::CombinationSpace main_;
    std::optional<exact::CombinationSpace> bonus_;
    exact::Count bonusCount_;
    exact::Count total_;
    exact::Convention convention_;
    TokenizerSettings tokens_;
    RecordWriter& writer_;
    LineTokenizer tokenizer_;
    IndexLine line_;
    std::vector<std::int32_t> mainNumbers_;
    std::vector<std::int32_t> bonusNumbers_;
    std::optional<LineError> error_;
    bool plainLines_;
    std::array<exact::Count, kGroup> groupRanks_;
    std::vector<std::int32_t> groupNumbers_;
};
