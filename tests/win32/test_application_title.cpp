// The title message boxes carry, from the executable's path.
#include "forms.h"
#include "printers.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase)
{
    const struct {
        String path, title;
    } cases[] = {
        {u"C:\\Program Files\\Vemtaro\\Vemtaro.exe", u"Vemtaro"},
        {u"C:\\tools\\VEMTARO.EXE", u"Vemtaro"},
        {u"C:\\tools\\vemtaro.exe", u"vemtaro"},
        {u"C:\\tools\\My.Tool.exe", u"My"},
        {u"Z:\\opt\\mytool", u"mytool"},
        {u"/opt/MyTool.exe", u"Mytool"},
        {u"C:\\a.b\\ЗОЛЬ.exe", u"Золь"},
        {u"C:\\x\\.hidden.exe", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.path));
        EXPECT_EQ(ApplicationTitleFromPath(c.path), c.title);
    }
}

TEST(ApplicationTitle, OfTheRunningProgramComesFromItsExecutable)
{
    ASSERT_NE(Application, nullptr);
    EXPECT_EQ(Application->Title(), u"vemtaro_tests");
}
