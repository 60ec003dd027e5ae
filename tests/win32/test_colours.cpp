// The window readable under whatever colours the desktop gives it, and again
// after they change while it is open. tests/win32/colour_schemes_check.sh runs
// the first test in a session whose colours are a high-contrast black scheme
// and a dark one.
#include "colour_helpers.h"
#include "readable_colours.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace win32_test;

namespace {

TRgb ToRgb(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// "r g b", as the registry keeps the desktop's colours.
std::string Describe(COLORREF colour)
{
    return std::to_string(GetRValue(colour)) + " " + std::to_string(GetGValue(colour)) + " "
        + std::to_string(GetBValue(colour));
}

// The desktop's colours changed for the whole session, as the Control Panel
// changes them, while it exists; the ones before come back afterwards.
class DesktopColours {
public:
    explicit DesktopColours(std::vector<std::pair<int, COLORREF>> colours)
    {
        for (const auto& [index, colour] : colours) {
            indexes_.push_back(index);
            previous_.push_back(GetSysColor(index));
            colours_.push_back(colour);
        }
        Set(colours_);
    }
    ~DesktopColours() { Set(previous_); }
    DesktopColours(const DesktopColours&) = delete;
    DesktopColours& operator=(const DesktopColours&) = delete;

private:
    void Set(const std::vector<COLORREF>& colours)
    {
        EXPECT_TRUE(SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), colours.data()));
        ProcessPendingMessages();
    }

    std::vector<int> indexes_;
    std::vector<COLORREF> previous_;
    std::vector<COLORREF> colours_;
};

const std::vector<std::pair<int, COLORREF>> kHighContrastBlack = {
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
};

struct TDesignedLabel {
    const char* name;
    int hue; // -1: the desktop's text colour
};

const TDesignedLabel kLabels[] = {
    {"Label1", -1}, {"Label2", -1}, {"Label3", 0}, {"Label4", 180}, {"Label5", 240},
};

void ExpectReadable(TFormMain& form)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const TDesignedLabel& designed : kLabels) {
        SCOPED_TRACE(designed.name);
        const TPaintColours label = PaintColoursOf(Hwnd(form.FindComponent(designed.name)), WM_CTLCOLORSTATIC);
        EXPECT_EQ(label.background, face) << "the desktop's face";
        EXPECT_EQ(label.brush, face);
        EXPECT_GE(ContrastRatio(ToRgb(label.text), ToRgb(face)), kCaptionContrast)
            << Describe(label.text) << " on " << Describe(face);
        if (designed.hue >= 0) {
            EXPECT_EQ(Hue(ToRgb(label.text)), designed.hue) << "still its colour: " << Describe(label.text);
        }
    }
    const TPaintColours index = PaintColoursOf(Hwnd(form.edtIndex), WM_CTLCOLOREDIT);
    EXPECT_EQ(index.background, RGB(200, 200, 200));
    EXPECT_EQ(index.text, RGB(0, 0, 0)) << "a fixed background keeps its fixed text colour";
    EXPECT_GE(ContrastRatio(ToRgb(index.text), ToRgb(index.background)), kFieldTextContrast);
}

} // namespace

TEST(Colours, EveryTextIsReadableUnderTheDesktopsColours)
{
    // Set by colour_schemes_check.sh: the scheme this run must have been given.
    if (const char* face = std::getenv("VEMTARO_EXPECTED_BUTTON_FACE")) {
        ASSERT_EQ(Describe(GetSysColor(COLOR_BTNFACE)), face) << "the session's scheme did not reach the program";
    }
    FormMainFixture fixture;
    ExpectReadable(fixture.form());
}

TEST(Colours, AChangeOfColoursWhileOpenKeepsItReadable)
{
    FormMainFixture fixture;
    const COLORREF designedLink = PaintColoursOf(Hwnd(fixture.form().Label5), WM_CTLCOLORSTATIC).text;
    {
        DesktopColours highContrast(kHighContrastBlack);
        ASSERT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0));
        ExpectReadable(fixture.form());
        EXPECT_EQ(PaintColoursOf(Hwnd(fixture.form().Label1), WM_CTLCOLORSTATIC).text, RGB(255, 255, 255))
            << "the desktop's own text colour, readable as it is";
        EXPECT_NE(PaintColoursOf(Hwnd(fixture.form().Label5), WM_CTLCOLORSTATIC).text, designedLink)
            << "the blue link lightened on black";
    }
    EXPECT_EQ(PaintColoursOf(Hwnd(fixture.form().Label5), WM_CTLCOLORSTATIC).text, designedLink)
        << "and back as designed when the colours come back";
}
