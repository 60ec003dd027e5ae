// Lines taken apart into combinations and indexes: separators, fields, bonus
// numbers, and every reason a line is refused. Each line is also fed in
// small pieces, as a long line reaches the parser, with the same result.
#include "combination_line.h"
#include "field_selection.h"
#include "index_line.h"
#include "line_tokenizer.h"
#include "decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Setup {
    CombinationRules rules;
    std::optional<FieldSelection> fields;
    std::optional<FieldSelection> bonusFields;
    std::optional<char> delimiter;

    TokenizerSettings Tokens() const
    {
        return {fields ? &*fields : nullptr, bonusFields ? &*bonusFields : nullptr, delimiter};
    }
};

FieldSelection Fields(const char* text)
{
    std::string error;
    return *FieldSelection::Parse(text, error);
}

Setup AnyCount() { return {{{49, 0}, std::nullopt, false}, {}, {}, {}}; }
Setup SixOf49() { return {{{49, 6}, std::nullopt, false}, {}, {}, {}}; }
Setup WithBonus() { return {{{53, 5}, PoolRule{42, 1}, false}, {}, {}, {}}; }
Setup AnyOrder() { return {{{49, 6}, std::nullopt, true}, {}, {}, {}}; }
Setup DrawColumns() { return {{{49, 6}, std::nullopt, false}, Fields("3-8"), {}, {}}; }
Setup SemicolonField() { return {{{49, 6}, std::nullopt, false}, Fields("3"), {}, ';'}; }
Setup CommaFields() { return {{{49, 0}, std::nullopt, false}, Fields("3-4"), {}, ','}; }
Setup BonusColumn() { return {{{50, 5}, PoolRule{12, 2}, false}, Fields("2-6"), Fields("7-8"), {}}; }

// A whole line at once, as most lines come; or in pieces, each copied, so
// that nothing relies on the pieces being adjacent.
template <class Line>
void Feed(LineTokenizer& tokenizer, Line& line, std::string_view text, std::size_t pieceSize)
{
    tokenizer.Begin();
    line.Begin();
    if (pieceSize > text.size()) {
        const std::string whole(text);
        tokenizer.FeedLine(whole, line);
        return;
    }
    // The last piece stays alive until End, as it does in a batch.
    std::string piece;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        piece = std::string(text.substr(at, pieceSize));
        tokenizer.Feed(piece, line, at + pieceSize < text.size());
    }
    tokenizer.End(line);
}

std::string Join(std::span<const std::int32_t> numbers)
{
    std::string text;
    for (const std::int32_t number : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(number);
    return text;
}

// "2 5 16 + 1" for a combination, the message for a bad line.
std::string ParseCombination(const Setup& setup, std::string_view text, std::size_t pieceSize, Reason* reason)
{
    const TokenizerSettings tokens = setup.Tokens();
    LineTokenizer tokenizer(tokens);
    CombinationLine line(setup.rules);
    Feed(tokenizer, line, text, pieceSize);
    if (!line.End(tokenizer.fieldsSeen(), tokenizer.fieldsWanted())) {
        *reason = line.error().reason;
        return line.error().text;
    }
    return Join(line.main()) + (line.bonus().empty() ? "" : " + " + Join(line.bonus()));
}

std::string ParseIndex(const Setup& setup, std::string_view text, std::size_t pieceSize, Reason* reason)
{
    const TokenizerSettings tokens = setup.Tokens();
    LineTokenizer tokenizer(tokens);
    IndexLine line;
    Feed(tokenizer, line, text, pieceSize);
    if (!line.End(tokenizer.fieldsSeen(), tokenizer.fieldsWanted())) {
        *reason = line.error().reason;
        return line.error().text;
    }
    return line.tooLarge() ? std::string("too large") : exact::ToDecimal(line.index());
}

struct Row {
    const char* name;
    Setup setup;
    std::string line;
    std::string expected;
    std::optional<Reason> reason; // for a bad line
};

using Parser = std::string (*)(const Setup&, std::string_view, std::size_t, Reason*);

void Check(const std::vector<Row>& rows, Parser parse)
{
    for (const Row& row : rows) {
        for (const std::size_t pieceSize : {row.line.size() + 1, std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7)}) {
            SCOPED_TRACE(::testing::Message() << row.name << ", pieces of " << pieceSize);
            Reason reason{};
            EXPECT_EQ(parse(row.setup, row.line, pieceSize, &reason), row.expected);
            if (row.reason) {
                EXPECT_EQ(static_cast<int>(reason), static_cast<int>(*row.reason));
            }
        }
    }
}

} // namespace

TEST(CombinationLine, TakesEverySeparator)
{
    Check({
              {"spaces", SixOf49(), "2 5 16 26 30 38", "2 5 16 26 30 38", {}},
              {"commas", SixOf49(), "2,5,16,26,30,38", "2 5 16 26 30 38", {}},
              {"semicolons", SixOf49(), "2;5;16;26;30;38", "2 5 16 26 30 38", {}},
              {"tabs", SixOf49(), "2\t5\t16\t26\t30\t38", "2 5 16 26 30 38", {}},
              {"dashes", SixOf49(), "2-5-16-26-30-38", "2 5 16 26 30 38", {}},
              {"mixed and repeated", SixOf49(), "  2, 5;;16 -26\t30  38  ", "2 5 16 26 30 38", {}},
              {"carriage return", SixOf49(), "2 5 16 26 30 38\r", "2 5 16 26 30 38", {}},
              {"leading zeros", SixOf49(), "02 05 016 26 30 38", "2 5 16 26 30 38", {}},
              {"one number", AnyCount(), "7", "7", {}},
              {"long run of spaces", SixOf49(), "1" + std::string(5000, ' ') + "2 3 4 5 6", "1 2 3 4 5 6", {}},
          },
          ParseCombination);
}

TEST(CombinationLine, NamesTheReasonForEachBadLine)
{
    Check({
              {"letter", SixOf49(), "2 5 x 26 30 38", "not a number: \"x\"", Reason::kNotANumber},
              {"digits and letters", SixOf49(), "2 5 16a 26 30 38", "not a number: \"16a\"", Reason::kNotANumber},
              {"decimal point", SixOf49(), "2 5 16.0 26 30 38", "not a number: \"16.0\"", Reason::kNotANumber},
              {"NUL byte", SixOf49(), std::string("2 5 \0 26", 8), "not a number: \"\\x00\"", Reason::kNotANumber},
              {"long word", SixOf49(), "1 " + std::string(40, 'q'), "not a number: \"qqqqqqqqqqqqqqqq\"", Reason::kNotANumber},
              {"descending", SixOf49(), "3 2 1 4 5 6", "not ascending: 2 after 3", Reason::kNotAscending},
              {"repeated", SixOf49(), "2 5 5 26 30 38", "repeated: 5", Reason::kRepeated},
              {"zero", SixOf49(), "0 5 16 26 30 38", "outside 1..49: 0", Reason::kOutOfRange},
              {"above", SixOf49(), "2 5 16 26 30 50", "outside 1..49: 50", Reason::kOutOfRange},
              {"beyond 128 bits", SixOf49(), "2 5 16 26 30 " + std::string(45, '9'), "outside 1..49: too large",
               Reason::kOutOfRange},
              {"too few", SixOf49(), "2 5 16 26 30", "wrong count: 5 numbers, expected 6", Reason::kWrongCount},
              {"too many", SixOf49(), "2 5 16 26 30 38 40", "wrong count: 7 numbers, expected 6", Reason::kWrongCount},
              {"empty", AnyCount(), "", "wrong count: no numbers", Reason::kWrongCount},
              {"separators only", AnyCount(), " ,;- \r", "wrong count: no numbers", Reason::kWrongCount},
              {"the first fault counts", SixOf49(), "5 3 x 99", "not ascending: 3 after 5", Reason::kNotAscending},
          },
          ParseCombination);
}

TEST(CombinationLine, ReadsBonusNumbers)
{
    Check({
              {"after a plus", WithBonus(), "32 33 35 40 51 + 1", "32 33 35 40 51 + 1", {}},
              {"plus without spaces", WithBonus(), "32-33-35-40-51+1", "32 33 35 40 51 + 1", {}},
              {"no bonus", WithBonus(), "32 33 35 40 51", "wrong count: no bonus numbers", Reason::kWrongCount},
              {"bonus out of range", WithBonus(), "1 2 3 4 5 + 43", "bonus outside 1..42: 43", Reason::kOutOfRange},
              {"two bonus numbers", WithBonus(), "1 2 3 4 5 + 1 2", "wrong count: 2 bonus numbers, expected 1",
               Reason::kWrongCount},
              {"second plus", WithBonus(), "1 2 3 4 5 + 1 + 2", "not a number: a second \"+\"", Reason::kNotANumber},
              {"no bonus pool", SixOf49(), "1 2 3 4 5 + 6", "not a number: \"+\", and there is no bonus pool",
               Reason::kNotANumber},
              {"bonus fields", BonusColumn(), "2871 4 17 23 38 44 3 11", "4 17 23 38 44 + 3 11", {}},
          },
          ParseCombination);
}

TEST(CombinationLine, PicksFieldsOfDrawFiles)
{
    Check({
              {"date and draw number", DrawColumns(), "2024-01-03,2871,2,5,16,26,30,38", "2 5 16 26 30 38", {}},
              {"runs of spaces", DrawColumns(), "  2024-01-03   2871  2 5 16 26 30 38  ", "2 5 16 26 30 38", {}},
              {"more fields after", DrawColumns(), "2024-01-03 2871 2 5 16 26 30 38 7 x", "2 5 16 26 30 38", {}},
              {"dashes within a field", SemicolonField(), "2024-01-03;2871;2-5-16-26-30-38;x", "2 5 16 26 30 38", {}},
              {"spaces within a field", SemicolonField(), "3 Jan 2024;2871;2 5 16 26 30 38", "2 5 16 26 30 38", {}},
              {"empty fields count", CommaFields(), "a,,1,2", "1 2", {}},
              {"missing fields", DrawColumns(), "2024-01-03,2871,2,5", "wrong count: 4 fields, the numbers need field 8",
               Reason::kWrongCount},
              {"bad field", DrawColumns(), "2024-01-03,2871,2,5,x,26,30,38", "not a number: \"x\"", Reason::kNotANumber},
          },
          ParseCombination);
}

TEST(CombinationLine, SortsNumbersInAnyOrder)
{
    Check({
              {"drawn order", AnyOrder(), "38 2 16 5 30 26", "2 5 16 26 30 38", {}},
              {"repeated", AnyOrder(), "38 2 16 38 30 26", "repeated: 38", Reason::kRepeated},
              {"too many", AnyOrder(), "38 2 16 5 30 26 1", "wrong count: 7 numbers, expected 6", Reason::kWrongCount},
          },
          ParseCombination);
}

TEST(IndexLine, TakesExactlyOneIndex)
{
    Check({
              {"index", AnyCount(), "2117362", "2117362", {}},
              {"around it", AnyCount(), " \t2117362\r", "2117362", {}},
              {"128 bits", AnyCount(), "340282366920938463463374607431768211455", "340282366920938463463374607431768211455",
               {}},
              {"beyond", AnyCount(), "340282366920938463463374607431768211456", "too large", {}},
              {"in a field", SemicolonField(), "2024-01-03;x;13983816", "13983816", {}},
              {"none", AnyCount(), "", "wrong count: no index", Reason::kWrongCount},
              {"two", AnyCount(), "2,117,362", "wrong count: 3 numbers, expected one index", Reason::kWrongCount},
              {"letters", AnyCount(), "2117362x", "not a number: \"2117362x\"", Reason::kNotANumber},
              {"sign", AnyCount(), "+5", "not a number: \"+\"", Reason::kNotANumber},
          },
          ParseIndex);
}

TEST(FieldSelection, ParsesListsAndRanges)
{
    struct FieldRow {
        const char* text;
        bool valid;
        std::size_t last;
    };
    const FieldRow rows[] = {
        {"3", true, 3}, {"3-8", true, 8}, {"2,4,6", true, 6}, {"1-2,9", true, 9}, {"10000", true, 10000},
        {"", false, 0}, {"0", false, 0},  {"8-3", false, 0},  {"3-", false, 0}, {"a", false, 0},
        {"3,,4", false, 0}, {"10001", false, 0}, {"-3", false, 0},
    };
    for (const FieldRow& row : rows) {
        std::string error;
        const auto fields = FieldSelection::Parse(row.text, error);
        EXPECT_EQ(fields.has_value(), row.valid) << row.text;
        if (fields) {
            EXPECT_EQ(fields->last(), row.last) << row.text;
        } else {
            EXPECT_FALSE(error.empty()) << row.text;
        }
    }
    const FieldSelection some = Fields("2,4-5");
    EXPECT_FALSE(some.Contains(1));
    EXPECT_TRUE(some.Contains(2));
    EXPECT_FALSE(some.Contains(3));
    EXPECT_TRUE(some.Contains(5));
    EXPECT_FALSE(some.Contains(6));
    EXPECT_TRUE(some.Overlaps(Fields("5-9")));
    EXPECT_FALSE(some.Overlaps(Fields("1,3,6")));
}
