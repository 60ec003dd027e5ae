// The rules of the one-line fields and the ball count's spin edit, row by
// row, as both windows apply them.
#include "first_line.h"
#include "printers.h"
#include "spin_edit_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

constexpr char16_t kComma = u',';

} // namespace

TEST(FirstLine, KeepsTextUpToTheFirstLineBreak)
{
    const struct {
        const char* what;
        String pasted, kept;
    } rows[] = {
        {"one line", u"1 2 3", u"1 2 3"},
        {"a line copied from a file", u"1 2 3\n", u"1 2 3"},
        {"a Windows line end", u"1 2 3\r\n", u"1 2 3"},
        {"Windows lines", u"4 5 6\r\n7 8 9\r\n", u"4 5 6"},
        {"a lone CR", u"1 2 3\r4 5", u"1 2 3"},
        {"several lines", u"1 2\n3\n4", u"1 2"},
        {"the Unicode line separator", u"1 2\u20283", u"1 2"},
        {"the Unicode paragraph separator", u"1 2\u20293", u"1 2"},
        {"a line break first", u"\n1 2 3", u""},
        {"tabs and spaces stay", u"1\t2  3 ", u"1\t2  3 "},
        {"nothing", u"", u""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FirstLine(row.pasted), row.kept);
    }
}

TEST(SpinEditTyping, TakesDigitsSignsTheSeparatorAndControlKeysOtherThanEnter)
{
    const struct {
        const char* what;
        char16_t typed;
        bool accepted;
    } rows[] = {
        {"0", u'0', true},
        {"9", u'9', true},
        {"plus", u'+', true},
        {"minus", u'-', true},
        {"the decimal separator", kComma, true},
        {"Backspace", u'\b', true},
        {"Ctrl+A", 0x01, true},
        {"Ctrl+C", 0x03, true},
        {"Ctrl+X", 0x18, true},
        {"Ctrl+Z", 0x1A, true},
        {"Tab", u'\t', true},
        {"Enter", u'\r', false},
        {"Ctrl+Enter", u'\n', false},
        {"a point that is not the separator", u'.', false},
        {"a letter", u'a', false},
        {"the hexadecimal x", u'x', false},
        {"the hexadecimal $", u'$', false},
        {"an exponent", u'e', false},
        {"a space", u' ', false},
        {"a Cyrillic letter", u'ш', false},
        {"an Arabic-Indic digit", u'٣', false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SpinEditAcceptsTypedCharacter(row.typed, kComma), row.accepted);
    }
}

TEST(SpinEditPaste, DropsWhatTypingRefusesAndSaysSo)
{
    const struct {
        const char* what;
        String pasted, kept;
        bool refused;
    } rows[] = {
        {"digits", u"42", u"42", false},
        {"a sign", u"-5", u"-5", false},
        {"the decimal separator", u"3,5", u"3,5", false},
        {"spaces around a number", u" 7 ", u"7", true},
        {"letters", u"abc", u"", true},
        {"a point that is not the separator", u"3.5", u"35", true},
        {"a line end", u"12\r\n", u"12", true},
        {"a tab, which typing takes as a key", u"1\t2", u"12", true},
        {"nothing", u"", u"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        bool refused = false;
        EXPECT_EQ(SpinEditPastedText(row.pasted, kComma, refused), row.kept);
        EXPECT_EQ(refused, row.refused);
    }
}

TEST(SpinEditValue, IsTheTextAsAnIntegerOrTheMinimum)
{
    const struct {
        const char* what;
        String text;
        int value;
    } rows[] = {
        {"within the bounds", u"36", 36},
        {"above them", u"150", 150},
        {"below them", u"-5", -5},
        {"a plus sign", u"+7", 7},
        {"leading zeros", u"007", 7},
        {"hexadecimal", u"$A", 10},
        {"empty", u"", 1},
        {"letters", u"abc", 1},
        {"a lone sign", u"+", 1},
        {"two signs", u"--3", 1},
        {"a sign after", u"5-", 1},
        {"a fraction with a point", u"3.5", 1},
        {"a fraction with a comma", u"3,5", 1},
        {"too long for 32 bits", u"99999999999", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SpinEditValue(row.text, 1), row.value);
    }
}

TEST(SpinEditLeaving, MakesTheTextTheValueTheCommandUses)
{
    const struct {
        const char* what;
        String text, left;
    } rows[] = {
        {"within the bounds", u"36", u"36"},
        {"leading zeros stay", u"007", u"007"},
        {"a plus sign stays", u"+7", u"+7"},
        {"both stay", u"+099", u"+099"},
        {"the upper bound", u"99", u"99"},
        {"the lower bound", u"1", u"1"},
        {"above the range", u"150", u"99"},
        {"zero", u"0", u"1"},
        {"below the range", u"-5", u"1"},
        {"leading zeros above the range", u"0150", u"99"},
        {"too long for 32 bits", u"99999999999", u"99"},
        {"far too long, with a sign", u"+99999999999999999999", u"99"},
        {"too long below", u"-99999999999", u"1"},
        {"just past 32 bits", u"2147483648", u"99"},
        {"just past 32 bits below", u"-2147483649", u"1"},
        {"empty", u"", u"1"},
        {"letters", u"abc", u"1"},
        {"a lone plus", u"+", u"1"},
        {"a lone minus", u"-", u"1"},
        {"two signs", u"--3", u"1"},
        {"a sign after", u"5-", u"1"},
        {"a fraction with a point", u"3.5", u"1"},
        {"a fraction with a comma", u"3,5", u"1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SpinEditTextOnLeaving(row.text, 1, 99), row.left);
    }
}

TEST(SpinEditSteps, MoveWithinTheBounds)
{
    const struct {
        const char* what;
        int value, steps, stepped;
    } rows[] = {
        {"up", 36, 1, 37},
        {"down", 36, -1, 35},
        {"up at the top", 99, 1, 99},
        {"down at the bottom", 1, -1, 1},
        {"up from above the range", 150, 1, 99},
        {"down from above the range", 150, -1, 99},
        {"up from below the range", -5, 1, 1},
        {"down from below the range", -5, -1, 1},
        {"up from the largest integer", INT_MAX, 1, 99},
        {"down from the smallest integer", INT_MIN, -1, 1},
        {"Page Up", 36, kSpinEditPageStep, 46},
        {"Page Down", 36, -kSpinEditPageStep, 26},
        {"Page Up near the top", 95, kSpinEditPageStep, 99},
        {"Page Down near the bottom", 5, -kSpinEditPageStep, 1},
        {"two notches at once", 36, 2, 38},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SpinEditStepped(row.value, row.steps, 1, 99), row.stepped);
    }
    EXPECT_EQ(kSpinEditPageStep, 10);
    EXPECT_EQ(SpinEditBounded(150, 1, 99), 99);
    EXPECT_EQ(SpinEditBounded(0, 1, 99), 1);
    EXPECT_EQ(SpinEditBounded(36, 1, 99), 36);
}

TEST(SpinEditWheel, StepsOncePerWholeNotch)
{
    const struct {
        const char* what;
        std::vector<int> turns;
        std::vector<int> notches;
    } rows[] = {
        {"a notch away", {120}, {1}},
        {"a notch towards the user", {-120}, {-1}},
        {"two notches at once", {240}, {2}},
        {"a notch in two halves", {60, 60}, {0, 1}},
        {"a notch towards the user in halves", {-60, -60}, {0, -1}},
        {"half a notch taken back", {60, -60, 120}, {0, 0, 1}},
        {"the part left over waits", {90, 90, -200}, {0, 1, -1}},
        {"one short of a notch", {119, 1}, {0, 1}},
        {"the largest turn", {INT_MAX}, {INT_MAX / 120}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TWheelNotches wheel;
        std::vector<int> notches;
        for (const int turn : row.turns)
            notches.push_back(wheel.Turn(turn));
        EXPECT_EQ(notches, row.notches);
    }
}
