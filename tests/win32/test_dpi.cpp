// Per-monitor DPI: moved to a screen of 120 or 144 DPI, the window scales its
// client area, every control's bounds and every font together.
#include "win32_test_support.h"

#include <gtest/gtest.h>

using namespace win32_test;

namespace {

int Scaled(int length, int dpi) { return MulDiv(length, dpi, 96); }

RECT ScaledRect(int x, int y, int width, int height, int dpi)
{
    const int left = Scaled(x, dpi);
    const int top = Scaled(y, dpi);
    return {left, top, left + Scaled(width, dpi), top + Scaled(height, dpi)};
}

int FontHeight(HWND window)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

int TextWidth(HWND window)
{
    const String text = WindowText(window);
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent.right;
}

// What the system sends when the window moves to a screen of another DPI.
void MoveToDpi(HWND form, int dpi)
{
    RECT suggested;
    GetWindowRect(form, &suggested);
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

} // namespace

TEST(Dpi, TheWindowStartsAtTheSystemDpi)
{
    FormMainFixture fixture;
    EXPECT_EQ(GetDpiForWindow(Hwnd(fixture.form())), 96u) << "the test prefix runs at 96 DPI";
}

TEST(Dpi, BoundsAndFontsScaleTogether)
{
    for (const int dpi : {120, 144, 96}) {
        SCOPED_TRACE(dpi);
        FormMainFixture fixture;
        TFormMain& form = fixture.form();
        const int label1TextAt96 = TextWidth(Hwnd(form.Label1));
        MoveToDpi(Hwnd(form), dpi);

        RECT client;
        GetClientRect(Hwnd(form), &client);
        EXPECT_EQ(client.right, Scaled(409, dpi));
        EXPECT_EQ(client.bottom, Scaled(227, dpi));

        const struct {
            TControl* control;
            RECT designed;
            int points;
        } cases[] = {
            {form.edtArray, ScaledRect(232, 40, 169, 21, dpi), 8},
            {form.Button1, ScaledRect(104, 128, 75, 25, dpi), 8},
            {form.edtIndex, ScaledRect(200, 128, 121, 21, dpi), 8},
            {form.StatusBar, ScaledRect(0, 208, 409, 19, dpi), 8},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control->Name());
            EXPECT_EQ(Describe(BoundsInParent(Hwnd(c.control))), Describe(c.designed));
            EXPECT_EQ(FontHeight(Hwnd(c.control)), -MulDiv(c.points, dpi, 72));
        }
        RECT spinPair;
        const RECT field = BoundsInParent(Hwnd(form.speComb));
        const RECT buttons = BoundsInParent(GetWindow(Hwnd(form.speComb), GW_HWNDNEXT));
        UnionRect(&spinPair, &field, &buttons);
        EXPECT_EQ(Describe(spinPair), Describe(ScaledRect(232, 8, 73, 22, dpi)));

        const struct {
            TLabel* label;
            int x, y, points;
        } labels[] = {
            {form.Label1, 16, 16, 8}, {form.Label3, 16, 72, 6}, {form.Label4, 32, 168, 8}, {form.Label5, 133, 188, 8},
        };
        for (const auto& c : labels) {
            SCOPED_TRACE(c.label->Name());
            const RECT bounds = BoundsInParent(Hwnd(c.label));
            EXPECT_EQ(bounds.left, Scaled(c.x, dpi));
            EXPECT_EQ(bounds.top, Scaled(c.y, dpi));
            EXPECT_EQ(FontHeight(Hwnd(c.label)), -MulDiv(c.points, dpi, 72));
            EXPECT_GE(bounds.right - bounds.left, TextWidth(Hwnd(c.label))) << "the label still fits its text";
        }
        if (dpi > 96)
            EXPECT_GT(TextWidth(Hwnd(form.Label1)), label1TextAt96) << "the text grew with the font";
    }
}
