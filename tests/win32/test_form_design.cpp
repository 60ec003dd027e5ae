// The main window as built from its form: frame, size, bounds, fonts,
// colours and focus order, read back from the native windows.
#include "designed_bounds.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

using namespace win32_test;

namespace {

// Builds the form afresh for each test and compares what Windows reports about its native windows
// with the design. Positions come from the kDesignedBounds table: one test takes the sized
// controls, another the labels, whose extent depends on their text. The font helpers ask both for
// the font a control was given and for the one GDI picked, because the two can differ. Colours are
// read per control through the WM_CTLCOLOR messages, and the focus order by walking the tab stops.
class FormDesign : public ::testing::Test {
protected:
    FormMainFixture fixture;
    // Bound to the form inside fixture, so it must stay declared after it: members are initialised
    // in order of declaration.
    TFormMain& form = fixture.form();
};

// Returns the font as it was requested, not as GDI realised it. If the window reports no font
// handle, GetObjectW fills in nothing and the zeroed structure comes back.
LOGFONTW FontOf(HWND window)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The face, character set and height that GDI actually chose for the font.
struct TRealizedFont {
    String face;
    int charSet;
    int height;
};

// GDI maps a requested font to a real one when it is selected into a device context, so the
// control's font is selected into the window's own context and the face and metrics are read from
// there.
TRealizedFont RealizedFontOf(HWND window)
{
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The former font goes back in before the context is released; the control's font belongs to
    // the control and is not deleted here.
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {FromWide(face), metrics.tmCharSet, metrics.tmHeight};
}

// The text's extent in the control's own font.
SIZE TextExtent(HWND window)
{
    const String text = WindowText(window);
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT extent{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing. The rectangle starts at 0,0, so its right and bottom
    // become the width of the widest line and the height of all lines, which matters for the three
    // lines of Label3. DT_NOPREFIX counts an ampersand as an ordinary character.
    DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {extent.right, extent.bottom};
}

} // namespace

TEST_F(FormDesign, ClientAreaIsExactly409By227Pixels)
{
    RECT client;
    GetClientRect(Hwnd(form), &client);
    // A client rectangle always starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, 409);
    EXPECT_EQ(client.bottom, 227);
}

TEST_F(FormDesign, FrameIsSingleAndFixedWithSystemMenuAndMinimiseBoxOnly)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Hwnd(form), GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the frame must not resize";
    EXPECT_FALSE(GetWindowLongPtrW(Hwnd(form), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

TEST_F(FormDesign, IsCentredOnTheDesktop)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Hwnd(form), MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame;
    GetWindowRect(Hwnd(form), &frame);
    // Comparing the sums of opposite edges compares twice the centres and needs no halving. The
    // tolerance of 1 covers an odd remainder: a frame 415 wide on a work area 1024 wide starts at
    // 304 and ends at 719, a sum of 1023 against 1024.
    EXPECT_LE(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)), 1);
}

TEST_F(FormDesign, CaptionAndBackgroundAreAsDesigned)
{
    EXPECT_EQ(form.Caption(), u"Зольмарин");
    EXPECT_EQ(WindowText(Hwnd(form)), u"Зольмарин");
    // A window class may name a system colour instead of a brush handle, as the colour's index
    // plus one.
    EXPECT_EQ(GetClassLongPtrW(Hwnd(form), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

TEST_F(FormDesign, ControlsSitAtTheirDesignedPixelBounds)
{
    for (const TDesignedBounds& designed : kDesignedBounds) {
        // Labels are left to the next test, which checks their corner exactly but their size only
        // against the text.
        if (designed.label)
            continue;
        SCOPED_TRACE(designed.name);
        HWND control = Hwnd(form.FindComponent(designed.name));
        RECT bounds = BoundsInParent(control);
        if (form.FindComponent(designed.name) == form.speComb) {
            // The field and its buttons together fill the designed bounds.
            const RECT field = bounds;
            // Relies on the window with the buttons coming directly after the field in the Z order
            // of their siblings.
            const RECT buttons = BoundsInParent(GetWindow(control, GW_HWNDNEXT));
            // The union overwrites bounds, which is why the field's own rectangle was copied
            // first: the two checks below still need it.
            UnionRect(&bounds, &field, &buttons);
            EXPECT_EQ(buttons.top, field.top);
            EXPECT_EQ(buttons.left, field.right) << "the buttons sit right of the field";
        }
        EXPECT_EQ(Describe(bounds), Describe(Rect(designed.x, designed.y, designed.width, designed.height)));
    }
}

TEST_F(FormDesign, LabelsStartAtTheirDesignedCornerAndFitTheirWholeText)
{
    for (const TDesignedBounds& designed : kDesignedBounds) {
        if (!designed.label)
            continue;
        SCOPED_TRACE(designed.name);
        HWND label = Hwnd(form.FindComponent(designed.name));
        const RECT bounds = BoundsInParent(label);
        EXPECT_EQ(bounds.left, designed.x);
        EXPECT_EQ(bounds.top, designed.y);
        const SIZE text = TextExtent(label);
        // At least the text's extent, not exactly it: a label may be larger than its text, but a
        // smaller one would cut it off.
        EXPECT_GE(bounds.right - bounds.left, text.cx);
        EXPECT_GE(bounds.bottom - bounds.top, text.cy);
        EXPECT_LE(bounds.right, kDesignedClientWidth) << "inside the window";
    }
    // Labels size to their text, so a wider font or longer caption could run into the neighbouring
    // control even with every corner in place.
    EXPECT_LT(BoundsInParent(Hwnd(form.Label1)).right, BoundsInParent(Hwnd(form.speComb)).left) << "clear of speComb";
    EXPECT_LT(BoundsInParent(Hwnd(form.Label2)).right, BoundsInParent(Hwnd(form.edtArray)).left) << "clear of edtArray";
    EXPECT_LE(BoundsInParent(Hwnd(form.Label3)).bottom, BoundsInParent(Hwnd(form.Button1)).top) << "clear of Button1";
}

TEST_F(FormDesign, TextsAndValuesAreAsDesigned)
{
    EXPECT_EQ(form.Label1->Caption(), u"Максимальное число шаров в лотерее: ");
    EXPECT_EQ(form.Label3->Caption(), u"1) Цифры должны идти по возрастанию\n2) Количество цифр от 1 до 7\n"
                                      u"3) Цифры не должны превышать максимальное число шаров");
    EXPECT_EQ(form.Button1->Caption(), u"Получить");
    EXPECT_EQ(form.edtArray->Text(), u"1 2 3");
    EXPECT_EQ(form.speComb->Text(), u"36");
    EXPECT_EQ(form.speComb->MinValue(), 1);
    EXPECT_EQ(form.speComb->MaxValue(), 99);
    EXPECT_EQ(form.StatusBar->PanelCount(), 1);
    EXPECT_EQ(form.Label5->Caption(), Utf8ToString(VEMTARO_PORTAL_URL));
}

TEST_F(FormDesign, FontsAreMsSansSerifInCyrillicAtTheDesignedSizes)
{
    const struct {
        TControl* control;
        int height; // pixels at 96 DPI: 8 pt is 11, 6 pt is 8
        int weight;
    } cases[] = {
        {form.Label1, -11, FW_NORMAL}, {form.speComb, -11, FW_NORMAL}, {form.Label2, -11, FW_NORMAL},
        {form.edtArray, -11, FW_NORMAL}, {form.Label3, -8, FW_NORMAL}, {form.Button1, -11, FW_NORMAL},
        {form.edtIndex, -11, FW_NORMAL}, {form.Label4, -11, FW_BOLD}, {form.Label5, -11, FW_NORMAL},
        {form.StatusBar, -11, FW_NORMAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->Name());
        const LOGFONTW font = FontOf(Hwnd(c.control));
        EXPECT_EQ(FromWide(font.lfFaceName), u"MS Sans Serif");
        // A negative height asks for the character height without internal leading. At 96 DPI, 8
        // pt is 8 * 96 / 72 = 10.67, rounded to 11, and 6 pt is exactly 8.
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
        // What GDI made of it: the Cyrillic face, not a Western one drawing bars.
        const TRealizedFont realized = RealizedFontOf(Hwnd(c.control));
        EXPECT_EQ(realized.face, u"MS Sans Serif");
        EXPECT_EQ(realized.charSet, RUSSIAN_CHARSET);
    }
}

TEST_F(FormDesign, LabelColoursAreAsDesigned)
{
    const struct {
        TLabel* label;
        COLORREF text;
    } cases[] = {
        {form.Label1, GetSysColor(COLOR_WINDOWTEXT)}, {form.Label2, GetSysColor(COLOR_WINDOWTEXT)},
        {form.Label3, RGB(255, 0, 0)}, {form.Label4, RGB(0, 128, 128)}, {form.Label5, RGB(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label->Name());
        const TPaintColours colours = PaintColoursOf(Hwnd(c.label), WM_CTLCOLORSTATIC);
        EXPECT_EQ(colours.text, c.text);
        // The colour behind the letters and the brush that fills the rest must agree, or the text
        // would stand in a patch of another colour.
        EXPECT_EQ(colours.background, GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(colours.brush, GetSysColor(COLOR_BTNFACE));
    }
}

TEST_F(FormDesign, IndexFieldHasItsGreyBackgroundAndTheOtherFieldsTheSystemOnes)
{
    const TPaintColours index = PaintColoursOf(Hwnd(form.edtIndex), WM_CTLCOLOREDIT);
    EXPECT_EQ(index.background, RGB(200, 200, 200));
    EXPECT_EQ(index.brush, RGB(200, 200, 200));
    EXPECT_EQ(index.text, RGB(0, 0, 0)) << "a fixed background keeps its fixed text colour";

    const TPaintColours entry = PaintColoursOf(Hwnd(form.edtArray), WM_CTLCOLOREDIT);
    EXPECT_EQ(entry.brush, GetSysColor(COLOR_WINDOW));
}

TEST_F(FormDesign, FocusOrderIsAsDesigned)
{
    HWND window = Hwnd(form);
    const HWND designed[] = {Hwnd(form.Button1), Hwnd(form.speComb), Hwnd(form.edtArray), Hwnd(form.edtIndex)};
    // With no starting control, the call gives the first tab stop of the window.
    HWND at = GetNextDlgTabItem(window, nullptr, FALSE);
    for (std::size_t i = 0; i < std::size(designed); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at, designed[i]);
        at = GetNextDlgTabItem(window, at, FALSE);
    }
    // After four steps the walk must be back at the first control. An extra tab stop after the
    // last designed one would turn up here instead.
    EXPECT_EQ(at, designed[0]) << "and round again";
}
