// The title message boxes carry, from the executable's path.
#include "forms.h"
#include "printers.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestInLowerCase)
{
    const struct {
        const char* what;
        String path, title;
    } rows[] = {
        {"a Windows path", u"C:\\Program Files\\Vemtaro\\Vemtaro.exe", u"Vemtaro"},
        {"capitals", u"C:\\tools\\VEMTARO.EXE", u"Vemtaro"},
        {"a small first letter stays", u"C:\\tools\\vemtaro.exe", u"vemtaro"},
        {"up to the first dot", u"C:\\tools\\My.Tool.exe", u"My"},
        {"a dot in a folder", u"C:\\a.b\\ЗОЛЬ.exe", u"Золь"},
        {"no dot", u"Z:\\opt\\mytool", u"mytool"},
        {"a Linux path", u"/usr/bin/Vemtaro", u"Vemtaro"},
        {"forward slashes", u"/opt/MyTOOL.exe", u"Mytool"},
        {"a relative path", u"./lotto.tar.gz", u"lotto"},
        {"Cyrillic capitals", u"C:/ИГРА.EXE", u"Игра"},
        {"a Linux name without a dot", u"/bin/NoDot", u"Nodot"},
        {"no folder", u"Vemtaro.exe", u"Vemtaro"},
        {"a single letter", u"C:\\x\\V.exe", u"V"},
        {"a name that starts with its dot", u"C:\\x\\.hidden.exe", u""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ApplicationTitleFromPath(row.path), row.title);
    }
}

TEST(ApplicationTitle, OfTheRunningProgramComesFromItsExecutable)
{
    ASSERT_NE(Application, nullptr);
    EXPECT_EQ(Application->Title(), u"vemtaro_tests");
}
