#pragma once

// The combination at each line's index, with its bonus numbers when the game
// has a second pool.

#include "combinatorics.h"
#include "index_line.h"
#include "line_processor.h"
#include "line_tokenizer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UnrankLines : public LineProcessor {
public:
    // Null, with the reason in error, when the count of combinations does not
    // fit in 128 bits.
    static std::unique_ptr<UnrankLines> Make(const exact::CombinationSpace& main,
                                             const std::optional<exact::CombinationSpace>& bonus,
                                             exact::Convention convention, const TokenizerSettings& tokens,
                                             RecordWriter& writer, std::string& error);

    void Begin() override;
    void Feed(std::string_view piece) override;
    const LineError* End(const Where& where) override;

private:
    UnrankLines(const exact::CombinationSpace& main, const std::optional<exact::CombinationSpace>& bonus,
                exact::Convention convention, const TokenizerSettings& tokens, RecordWriter& writer);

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
};
