#include "uninstall_steps.h"

#include <windows.h>

namespace {

// As the file system compares names: letters in either case are the same.
bool SameFolder(std::wstring_view a, std::wstring_view b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

std::wstring_view WithoutTrailingSeparator(std::wstring_view folder)
{
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.remove_suffix(1);
    return folder;
}

} // namespace

std::wstring ArgumentsOfUninstall(std::wstring_view commandLine)
{
    std::size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const std::size_t close = commandLine.find(L'"', 1);
        at = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (at < commandLine.size() && commandLine[at] != L' ' && commandLine[at] != L'\t')
            ++at;
    }
    std::wstring_view rest = commandLine.substr(at);
    const std::size_t folder = rest.rfind(L"_?=");
    if (folder != std::wstring_view::npos && (folder == 0 || rest[folder - 1] == L' ' || rest[folder - 1] == L'\t'))
        rest = rest.substr(0, folder);
    while (!rest.empty() && (rest.front() == L' ' || rest.front() == L'\t'))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == L' ' || rest.back() == L'\t'))
        rest.remove_suffix(1);
    return std::wstring(rest);
}

std::vector<std::wstring> FoldersToRemove(std::wstring_view installFolder, std::wstring_view outermostMade)
{
    std::wstring_view folder = WithoutTrailingSeparator(installFolder);
    const std::wstring_view outermost = WithoutTrailingSeparator(outermostMade);
    std::vector<std::wstring> folders{std::wstring(folder)};
    if (outermost.empty())
        return folders;
    // Only when the outermost made folder holds the install folder.
    const bool above = folder.size() > outermost.size() && SameFolder(folder.substr(0, outermost.size()), outermost)
        && (folder[outermost.size()] == L'\\' || folder[outermost.size()] == L'/');
    if (!above)
        return folders;
    while (folder.size() > outermost.size()) {
        const std::size_t separator = folder.find_last_of(L"\\/");
        if (separator == std::wstring_view::npos || separator < outermost.size())
            break;
        folder = folder.substr(0, separator);
        folders.emplace_back(folder);
    }
    return folders;
}
