// What the uninstaller works out before it acts: the arguments it hands the
// uninstall's pages, and the folders it removes once they are empty.
#include "uninstall_steps.h"

#include "test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using win32_test::Utf8;

namespace {

TEST(UninstallSteps, HandsOnTheArgumentsButItsOwnNameAndAFolder)
{
    const struct {
        const wchar_t* commandLine;
        const wchar_t* arguments;
    } cases[] = {
        {L"\"C:\\Users\\Иван\\AppData\\Local\\Programs\\Vemtaro\\Uninstall.exe\" /S", L"/S"},
        {L"Uninstall.exe /S", L"/S"},
        {L"Uninstall.exe", L""},
        {L"\"C:\\Program Files\\Vemtaro\\Uninstall.exe\"", L""},
        // As the uninstaller was run in place before: the folder is its own.
        {L"Uninstall.exe /S _?=C:\\Users\\Иван\\Programs\\Vemtaro", L"/S"},
        {L"Uninstall.exe _?=C:\\Program Files\\Vemtaro", L""},
        {L"Uninstall.exe /D=C:\\a_?=b", L"/D=C:\\a_?=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.commandLine));
        EXPECT_EQ(Utf8(ArgumentsOfUninstall(c.commandLine)), Utf8(c.arguments));
    }
}

std::string Describe(const std::vector<std::wstring>& folders)
{
    std::string text;
    for (const std::wstring& folder : folders)
        text += "[" + Utf8(folder) + "]";
    return text;
}

TEST(UninstallSteps, RemovesTheFoldersTheInstallerMadeAndNoOthers)
{
    const std::wstring programs = L"C:\\Users\\Иван\\AppData\\Local\\Programs";
    const std::wstring install = programs + L"\\Vemtaro";
    const struct {
        const char* name;
        std::wstring outermostMade;
        std::vector<std::wstring> folders;
    } cases[] = {
        {"only the install folder made", install, {install}},
        {"nothing noted", L"", {install}},
        {"the folder of per-user programs made too", programs, {install, programs}},
        {"noted with a trailing backslash, in other case", L"c:\\users\\иван\\appdata\\local\\PROGRAMS\\",
         {install, programs}},
        {"a folder that does not hold the install folder", L"C:\\Users\\Иван\\AppData\\Local\\Prog", {install}},
        {"a folder elsewhere", L"D:\\Tools", {install}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(FoldersToRemove(install, c.outermostMade)), Describe(c.folders));
    }
}

} // namespace
