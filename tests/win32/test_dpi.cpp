// Per-monitor DPI: moved to a screen of 120 or 144 DPI, the window scales its
// client area, every control's bounds and every font together.
#include "test_helpers.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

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

// A bitmap to paint into, filled with one colour, and where the rest went.
class TCanvas {
public:
    TCanvas(int width, int height, COLORREF fill)
        : dc_(CreateCompatibleDC(nullptr))
        , bitmap_(CreateCompatibleBitmap(screen_, width, height))
        , width_(width)
        , height_(height)
    {
        previous_ = SelectObject(dc_, bitmap_);
        const RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~TCanvas()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        ReleaseDC(nullptr, screen_);
    }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    HDC dc() const { return dc_; }

    // The smallest rectangle around every pixel of none of these colours.
    RECT Ink(std::initializer_list<COLORREF> background) const
    {
        RECT ink{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const COLORREF pixel = GetPixel(dc_, x, y);
                if (std::find(background.begin(), background.end(), pixel) != background.end())
                    continue;
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                       std::max<LONG>(ink.bottom, y + 1)};
            }
        return ink;
    }

private:
    HDC screen_ = GetDC(nullptr);
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_ = nullptr;
    int width_, height_;
};

// Room around a label for text that would run past it.
constexpr int kMargin = 64;

// Where the label's text puts ink when nothing clips it, in its own font and
// with the label's own placement, relative to the label's top-left corner.
RECT UnclippedTextInk(HWND label)
{
    RECT client;
    GetClientRect(label, &client);
    TCanvas canvas(client.right + kMargin, client.bottom + kMargin, RGB(255, 255, 255));
    const HGDIOBJ previous = SelectObject(canvas.dc(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    SetBkMode(canvas.dc(), TRANSPARENT);
    const String text = WindowText(label);
    RECT everywhere{0, 0, client.right + kMargin, client.bottom + kMargin};
    DrawTextW(canvas.dc(), Wide(text), static_cast<int>(text.size()), &everywhere,
              DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(canvas.dc(), previous);
    return canvas.Ink({RGB(255, 255, 255)});
}

// Where the label itself puts ink when it paints.
RECT PaintedTextInk(HWND label)
{
    RECT client;
    GetClientRect(label, &client);
    const COLORREF outside = RGB(255, 0, 255);
    TCanvas canvas(client.right + kMargin, client.bottom + kMargin, outside);
    SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
    return canvas.Ink({outside, GetSysColor(COLOR_BTNFACE)});
}

// What a label's text needs in the font the label has, as selected into its
// own device context: the widest line's extent, and a line's height for each
// line. The label must have that room: a text that a label clips never
// paints outside it, so its ink alone cannot show the clip.
SIZE NeededExtent(HWND label)
{
    const String text = WindowText(label);
    HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE needed{0, 0};
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        SIZE line{0, 0};
        GetTextExtentPoint32W(dc, Wide(text) + start, static_cast<int>(end - start), &line);
        needed.cx = std::max(needed.cx, line.cx);
        needed.cy += metrics.tmHeight;
        start = end + 1;
    }
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return needed;
}

// Every label's text drawn whole, inside the label, and no label over another
// control or past the window's edge.
void ExpectEveryTextWhole(TFormMain& form)
{
    RECT client;
    GetClientRect(Hwnd(form), &client);
    for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        SCOPED_TRACE(label->Name());
        HWND window = Hwnd(label);
        const RECT bounds = BoundsInParent(window);
        RECT room;
        GetClientRect(window, &room);
        const SIZE needed = NeededExtent(window);
        EXPECT_LE(needed.cx, room.right) << "the label is narrower than its text";
        EXPECT_LE(needed.cy, room.bottom) << "the label is lower than its lines";
        const RECT ink = UnclippedTextInk(window);
        EXPECT_LE(ink.right, bounds.right - bounds.left) << "the text runs past the label's right edge";
        EXPECT_LE(ink.bottom, bounds.bottom - bounds.top) << "the text runs past the label's bottom edge";
        const RECT painted = PaintedTextInk(window);
        EXPECT_EQ(Describe(painted), Describe(ink)) << "the label paints its text as measured, all of it";
        RECT inside;
        IntersectRect(&inside, &bounds, &client);
        EXPECT_TRUE(EqualRect(&inside, &bounds)) << Describe(bounds) << " leaves the window";
        for (HWND other = GetWindow(Hwnd(form), GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT)) {
            const RECT otherBounds = BoundsInParent(other);
            RECT overlap;
            if (other != window && IntersectRect(&overlap, &bounds, &otherBounds))
                ADD_FAILURE() << "the label " << Describe(bounds) << " lies under or over "
                              << StringToUtf8(WindowText(other)) << " " << Describe(otherBounds);
        }
    }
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

TEST(Dpi, EveryTextIsWholeAtEveryDpi)
{
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        FormMainFixture fixture;
        MoveToDpi(Hwnd(fixture.form()), dpi);
        ExpectEveryTextWhole(fixture.form());
    }
}

TEST(Dpi, BoundsAndFontsScaleTogether)
{
    for (const int dpi : {120, 144, 192, 96}) {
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

        // "MS Sans Serif" draws lines of 13, 16 and 20 pixels only. At 120 DPI
        // the 16-pixel size would take Label2 under the entry field, so the
        // labels of the form's font keep the 13-pixel size there, all of them.
        const bool regularLabelsFitted = dpi == 120;
        const struct {
            TLabel* label;
            int x, y, points;
            bool fitted;
        } labels[] = {
            {form.Label1, 16, 16, 8, regularLabelsFitted},
            {form.Label2, 16, 48, 8, regularLabelsFitted},
            {form.Label3, 16, 72, 6, false},
            {form.Label4, 32, 168, 8, false}, // bold, a font of its own
            {form.Label5, 133, 188, 8, regularLabelsFitted},
        };
        for (const auto& c : labels) {
            SCOPED_TRACE(c.label->Name());
            const RECT bounds = BoundsInParent(Hwnd(c.label));
            EXPECT_EQ(bounds.left, Scaled(c.x, dpi));
            EXPECT_EQ(bounds.top, Scaled(c.y, dpi));
            EXPECT_EQ(FontHeight(Hwnd(c.label)), c.fitted ? -12 : -MulDiv(c.points, dpi, 72));
            EXPECT_GE(bounds.right - bounds.left, TextWidth(Hwnd(c.label))) << "the label still fits its text";
        }
        if (dpi > 96 && !regularLabelsFitted) {
            EXPECT_GT(TextWidth(Hwnd(form.Label1)), label1TextAt96) << "the text grew with the font";
        }
    }
}

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr char kChildDpiVariable[] = "VEMTARO_TEST_START_DPI";

// Sets the system DPI that programs started from now on get, and puts 96
// back however the test ends.
class TSystemDpi {
public:
    explicit TSystemDpi(DWORD dpi) { Set(dpi); }
    ~TSystemDpi() { Set(96); }
    TSystemDpi(const TSystemDpi&) = delete;
    TSystemDpi& operator=(const TSystemDpi&) = delete;

private:
    static void Set(DWORD dpi)
    {
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
    }
};

// Runs this test program's DISABLED_ child test in a process of its own.
DWORD RunChildTest(int dpi)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self)
        + L"\" --gtest_also_run_disabled_tests --gtest_filter=DpiAtStart.DISABLED_ChildIsScaledToTheSystemDpi";
    SetEnvironmentVariableA(kChildDpiVariable, std::to_string(dpi).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    SetEnvironmentVariableA(kChildDpiVariable, nullptr);
    if (!started)
        return static_cast<DWORD>(-1);
    return ExitStatusOf(process);
}

} // namespace

// A program started on a screen of 120 or 144 DPI lays its window out for it
// from the start, not only when moved there.
TEST(DpiAtStart, AWindowStartedAtAHigherDpiIsScaledFromTheStart)
{
    for (const int dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TSystemDpi system(static_cast<DWORD>(dpi));
        EXPECT_EQ(RunChildTest(dpi), 0u) << "the child test failed: see its output above";
    }
}

TEST(DpiAtStart, DISABLED_ChildIsScaledToTheSystemDpi)
{
    char value[16] = "";
    ASSERT_GT(GetEnvironmentVariableA(kChildDpiVariable, value, sizeof value), 0u)
        << "run by DpiAtStart.AWindowStartedAtAHigherDpiIsScaledFromTheStart";
    const int dpi = std::atoi(value);
    FormMainFixture fixture;
    TFormMain& form = fixture.form();
    EXPECT_EQ(static_cast<int>(GetDpiForWindow(Hwnd(form))), dpi);
    RECT client;
    GetClientRect(Hwnd(form), &client);
    EXPECT_EQ(client.right, Scaled(409, dpi));
    EXPECT_EQ(client.bottom, Scaled(227, dpi));
    EXPECT_EQ(Describe(BoundsInParent(Hwnd(form.Button1))), Describe(ScaledRect(104, 128, 75, 25, dpi)));
    EXPECT_EQ(Describe(BoundsInParent(Hwnd(form.StatusBar))), Describe(ScaledRect(0, 208, 409, 19, dpi)));
    EXPECT_EQ(FontHeight(Hwnd(form.Button1)), -MulDiv(8, dpi, 72));
    EXPECT_EQ(FontHeight(Hwnd(form.Label3)), -MulDiv(6, dpi, 72));
    ExpectEveryTextWhole(form);
}
