// The rules of the one-line fields and the spin edit, case by case.
#include "entry_rules.h"
#include "printers.h"

#include <gtest/gtest.h>

// Calls the rule functions directly, without a window, on tables of inputs and expected results.
// Typing and pasting are tried with a comma as the separator, values with a minimum of 1, and
// leaving and stepping with the bounds 1 and 99. A trace in each loop names the failing row, and
// since the checks are EXPECTs the remaining rows still run.
TEST(FirstLine, KeepsTextUpToTheFirstLineBreak)
{
    // The Unicode line and paragraph separators end a line just as CR and LF do. A break at the
    // very start leaves nothing, while tabs, double spaces and a trailing space before any break
    // stay as they are.
    const struct {
        String pasted, kept;
    } cases[] = {
        {u"1 2 3", u"1 2 3"},
        {u"1 2 3\n", u"1 2 3"},
        {u"1 2 3\r\n", u"1 2 3"},
        {u"1 2 3\r4 5", u"1 2 3"},
        {u"1 2\n3\n4", u"1 2"},
        {u"1 2\u20283", u"1 2"},
        {u"1 2\u20293", u"1 2"},
        {u"\n1 2 3", u""},
        {u"1\t2  3 ", u"1\t2  3 "},
        {u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.pasted));
        EXPECT_EQ(FirstLine(c.pasted), c.kept);
    }
}

TEST(SpinEditTyping, TakesDigitsSignsTheSeparatorAndControlKeysOtherThanEnter)
{
    // The codes 0x01, 0x03, 0x18 and 0x1A are what Ctrl+A, C, X and Z send as characters. The
    // Arabic-Indic three is refused: being a digit in Unicode is not enough.
    const struct {
        char16_t typed;
        bool accepted;
    } cases[] = {
        {u'0', true}, {u'9', true}, {u'+', true}, {u'-', true}, {u',', true},
        {u'\b', true}, {0x01, true}, {0x03, true}, {0x18, true}, {0x1A, true},
        {u'\r', false}, {u'\n', false}, {u'.', false}, {u'a', false}, {u'x', false},
        {u'$', false}, {u' ', false}, {u'\t', true}, {u'٣', false}, {u'e', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        EXPECT_EQ(SpinEditAcceptsTypedCharacter(c.typed, u','), c.accepted);
    }
}

TEST(SpinEditPaste, DropsWhatTypingRefusesAndSaysSo)
{
    // Refused characters are dropped one by one, not the whole paste: "3.5" becomes "35". A tab is
    // dropped here although typing lets it through.
    const struct {
        String pasted, kept;
        bool refused;
    } cases[] = {
        {u"42", u"42", false},
        {u" 7 ", u"7", true},
        {u"abc", u"", true},
        {u"-5", u"-5", false},
        {u"3.5", u"35", true},
        {u"3,5", u"3,5", false},
        {u"12\r\n", u"12", true},
        {u"1\t2", u"12", true},
        {u"", u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.pasted));
        // Reset for each row, so that a refusal in one cannot leak into the next.
        bool refused = false;
        EXPECT_EQ(SpinEditPastedText(c.pasted, u',', refused), c.kept);
        EXPECT_EQ(refused, c.refused);
    }
}

TEST(SpinEditValue, IsTheTextAsAnIntegerOrTheMinimum)
{
    // The minimum stands in only for text that is no int, including one too large. A readable
    // number is not clamped: 150 and -5 come back unchanged.
    const struct {
        String text;
        int value;
    } cases[] = {
        {u"36", 36}, {u"150", 150}, {u"-5", -5}, {u"+7", 7}, {u"007", 7},
        {u"", 1}, {u"abc", 1}, {u"--3", 1}, {u"5-", 1}, {u"3.5", 1}, {u"3,5", 1},
        {u"99999999999", 1}, {u"$A", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.text));
        EXPECT_EQ(SpinEditValue(c.text, 1), c.value);
    }
}

TEST(SpinEditLeaving, MakesTheTextTheValueTheCommandUses)
{
    // Unlike SpinEditValue, an integer too large for int goes to the bound on its side:
    // "99999999999" becomes 99, not 1. Text already within the bounds is kept as typed, so "007"
    // does not turn into "7".
    const struct {
        String text, left;
    } cases[] = {
        {u"36", u"36"},
        {u"007", u"007"},
        {u"+7", u"+7"},
        {u"150", u"99"},
        {u"0", u"1"},
        {u"-5", u"1"},
        {u"99999999999", u"99"},
        {u"+99999999999999999999", u"99"},
        {u"-99999999999", u"1"},
        {u"2147483648", u"99"},
        {u"-2147483649", u"1"},
        {u"", u"1"},
        {u"abc", u"1"},
        {u"--3", u"1"},
        {u"5-", u"1"},
        {u"3.5", u"1"},
        {u"3,5", u"1"},
        {u"-", u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.text));
        EXPECT_EQ(SpinEditTextOnLeaving(c.text, 1, 99), c.left);
    }
}

TEST(SpinEditSteps, MoveByOneWithinTheBounds)
{
    // A value outside the bounds ends inside them whichever way it steps: 150 down by one is 149,
    // so 99. The two int extremes would overflow in a plain int addition.
    const struct {
        int value, steps, stepped;
    } cases[] = {
        {36, 1, 37}, {36, -1, 35}, {99, 1, 99}, {1, -1, 1}, {150, 1, 99}, {150, -1, 99},
        {-5, 1, 1}, {-5, -1, 1}, {2147483647, 1, 99}, {-2147483647 - 1, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.steps));
        EXPECT_EQ(SpinEditStepped(c.value, c.steps, 1, 99), c.stepped);
    }
}
