// The portal link: a blue label with the hand cursor that hands exactly its
// address to the shell when clicked.
#include "shell.h"
#include "shell_seam.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace win32_test;

namespace {

// Sends mouse messages straight to the link's window and records what it asks of the shell. The
// constructor installs a handler that stores each request and reports success, so a click ends up
// in requests; the destructor removes it, because it captures the fixture that is going away. The
// last test does without this fixture, so that the call goes out for real, and waits for the
// address to appear in a log file.
class Link : public ::testing::Test {
protected:
    Link()
    {
        SetShellHandler([this](const TShellRequest& request) {
            requests.push_back(request);
            return true;
        });
    }
    ~Link() override { SetShellHandler({}); }

    // The point is in client coordinates. SendMessageW returns only once the window has handled
    // the message, so results can be checked at once without pumping messages.
    void Mouse(HWND window, UINT message, POINT at)
    {
        // Each coordinate is cut to 16 bits: the -4 of a release above the label travels as
        // 0xFFFC, to be read back as a signed number. The button flag is set only while the button
        // is down.
        SendMessageW(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
    }

    FormMainFixture fixture;
    TFormMain& form = fixture.form();
    HWND link = Hwnd(form.Label5);
    std::vector<TShellRequest> requests;
};

} // namespace

TEST_F(Link, AClickOpensExactlyItsAddressWithTheWindowAsOwner)
{
    Mouse(link, WM_LBUTTONDOWN, {3, 3});
    Mouse(link, WM_LBUTTONUP, {3, 3});
    ASSERT_EQ(requests.size(), 1u);
    const TShellRequest& request = requests.front();
    EXPECT_EQ(request.owner, form.Handle());
    EXPECT_EQ(request.operation, "open");
    EXPECT_EQ(request.file, VEMTARO_PORTAL_URL);
    EXPECT_EQ(request.parameters, "");
    EXPECT_EQ(request.directory, "");
    EXPECT_EQ(request.showCommand, SW_SHOWNORMAL);
}

TEST_F(Link, OpensNothingUnlessPressAndReleaseAreBothOnIt)
{
    RECT client;
    GetClientRect(link, &client);
    // All cases act on the same label in turn, so a press left over from one could make a later
    // release count as a click. The last case lets go of the mouse capture itself, since no
    // release follows.
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"released outside", [&] { Mouse(link, WM_LBUTTONDOWN, {3, 3}); Mouse(link, WM_LBUTTONUP, {client.right + 5, 3}); }},
        {"released above", [&] { Mouse(link, WM_LBUTTONDOWN, {3, 3}); Mouse(link, WM_LBUTTONUP, {3, -4}); }},
        {"released without a press", [&] { Mouse(link, WM_LBUTTONUP, {3, 3}); }},
        {"pressed only", [&] { Mouse(link, WM_LBUTTONDOWN, {3, 3}); ReleaseCapture(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Link, ShowsTheHandCursorWhereOtherLabelsShowNone)
{
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    // Start from the arrow, so that a hand seen afterwards can only have come from the message.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_TRUE(SendMessageW(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), hand);

    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    HWND label = Hwnd(form.Label4);
    SendMessageW(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(GetCursor(), hand);
}

TEST_F(Link, IsNotInTheFocusOrder)
{
    EXPECT_FALSE(GetWindowLongPtrW(link, GWL_STYLE) & WS_TABSTOP);
}

// The real ShellExecuteA, through Wine's browser launcher to the test
// prefix's browser, which records the address (tests/win32/browser/).
TEST(ShellExecute, TheRealCallHandsTheAddressToTheWebBrowser)
{
    char log[MAX_PATH] = "";
    ASSERT_GT(GetEnvironmentVariableA("VEMTARO_BROWSER_LOG", log, MAX_PATH), 0u)
        << "run through tests/win32/wine-session.sh";
    // Empties the log, so that a line from an earlier run cannot pass for this one. Wine maps
    // drive Z: to the root of the Unix file system, where the log's path starts.
    std::ofstream(std::string("Z:") + log, std::ios::trunc).close();
    FormMainFixture fixture;
    EXPECT_TRUE(ShellExecuteA(&fixture.form(), "open", VEMTARO_PORTAL_URL, nullptr, nullptr, SW_SHOWNORMAL));
    // The launcher runs on its own: wait for its line, for at most half a minute.
    std::string recorded;
    for (int i = 0; i < 300 && recorded.empty(); ++i) {
        Sleep(100);
        // Reopened on every round to see what has been written since; a missing or empty file just
        // leaves recorded empty.
        std::ifstream in(std::string("Z:") + log);
        std::getline(in, recorded);
    }
    EXPECT_EQ(recorded, VEMTARO_PORTAL_URL);
}
