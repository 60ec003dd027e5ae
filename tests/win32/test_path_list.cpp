// The installer's PATH edits: a folder added at the end and taken out again,
// everything else in the user's PATH left exactly as it was.
#include "path_list.h"
#include "test_helpers.h"

#include <gtest/gtest.h>


#include <optional>
#include <string>

using win32_test::Utf8;

namespace {

constexpr wchar_t kFolder[] = L"C:\\Users\\Анна\\AppData\\Local\\Programs\\Vemtaro";

std::string Describe(const std::optional<std::wstring>& path)
{
    return path ? "\"" + Utf8(*path) + "\"" : "(unchanged)";
}

} // namespace

TEST(PathList, AddingAndRemovingGivesBackThePathAsItWas)
{
    const std::wstring longPath = [] {
        std::wstring path = L"%USERPROFILE%\\AppData\\Local\\Microsoft\\WindowsApps";
        for (int i = 0; path.size() < 5000; ++i)
            path += L";D:\\Tools\\Набор " + std::to_wstring(i) + L"\\bin";
        return path;
    }();
    const struct {
        const char* name;
        std::wstring path;
        std::wstring added;
    } cases[] = {
        {"none yet", L"", kFolder},
        {"one folder", L"C:\\Tools", std::wstring(L"C:\\Tools;") + kFolder},
        {"ending in a semicolon", L"C:\\Tools;", std::wstring(L"C:\\Tools;;") + kFolder},
        {"empty entries inside", L"C:\\A;;C:\\B", std::wstring(L"C:\\A;;C:\\B;") + kFolder},
        {"variables unexpanded", L"%LOCALAPPDATA%\\x", std::wstring(L"%LOCALAPPDATA%\\x;") + kFolder},
        {"longer than an installer's string", longPath, longPath + L";" + kFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::wstring> added = PathWithFolder(c.path, kFolder);
        EXPECT_EQ(Describe(added), Describe(c.added));
        EXPECT_EQ(Describe(PathWithoutFolder(c.added, kFolder)), Describe(c.path));
    }
}

TEST(PathList, TheSameFolderWrittenAnotherWayIsFound)
{
    const struct {
        const char* name;
        std::wstring path;
        std::optional<std::wstring> withoutIt; // nullopt: the folder is not there
    } cases[] = {
        {"as written", std::wstring(L"C:\\A;") + kFolder, L"C:\\A"},
        {"first", std::wstring(kFolder) + L";C:\\A", L"C:\\A"},
        {"in the middle", std::wstring(L"C:\\A;") + kFolder + L";C:\\B", L"C:\\A;C:\\B"},
        {"twice", std::wstring(kFolder) + L";C:\\A;" + kFolder, L"C:\\A"},
        {"in other case", L"C:\\A;c:\\users\\АННА\\appdata\\local\\programs\\VEMTARO", L"C:\\A"},
        {"with a trailing backslash", std::wstring(L"C:\\A;") + kFolder + L"\\", L"C:\\A"},
        {"in quotes", std::wstring(L"C:\\A;\"") + kFolder + L"\"", L"C:\\A"},
        {"the only one", kFolder, L""},
        {"a folder inside it", std::wstring(L"C:\\A;") + kFolder + L"\\bin", std::nullopt},
        {"a folder that starts the same", std::wstring(L"C:\\A;") + kFolder + L"2", std::nullopt},
        {"not there", L"C:\\A;C:\\B", std::nullopt},
        {"nothing at all", L"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(PathWithoutFolder(c.path, kFolder)), Describe(c.withoutIt));
        EXPECT_EQ(PathWithFolder(c.path, kFolder).has_value(), !c.withoutIt.has_value())
            << "a folder that is there is not added again";
    }
}

TEST(PathList, AFolderWithASemicolonIsQuoted)
{
    const std::wstring folder = L"C:\\Programs;Games\\Vemtaro";
    const std::optional<std::wstring> added = PathWithFolder(L"C:\\A", folder);
    EXPECT_EQ(Describe(added), Describe(L"C:\\A;\"C:\\Programs;Games\\Vemtaro\""));
    EXPECT_EQ(Describe(PathWithoutFolder(added.value_or(L""), folder)), Describe(L"C:\\A"));
}
