#include "path_list.h"

#include <windows.h>

#include <vector>

namespace {

constexpr wchar_t kSeparator = L';';

// A PATH entry as the folder it names: without the quotes that protect a
// semicolon in it, and without trailing backslashes.
std::wstring_view FolderOf(std::wstring_view entry)
{
    if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"')
        entry = entry.substr(1, entry.size() - 2);
    while (entry.size() > 1 && entry.back() == L'\\')
        entry.remove_suffix(1);
    return entry;
}

// Windows compares file names without regard to case.
bool SameFolder(std::wstring_view entry, std::wstring_view folder)
{
    const std::wstring_view a = FolderOf(entry);
    const std::wstring_view b = FolderOf(folder);
    return !a.empty()
        && CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

// The entries between the separators; a separator inside quotes is part of
// its entry, as the command prompt reads PATH.
std::vector<std::wstring_view> Entries(std::wstring_view path)
{
    std::vector<std::wstring_view> entries;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == L'"') {
            quoted = !quoted;
        } else if (path[i] == kSeparator && !quoted) {
            entries.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    entries.push_back(path.substr(start));
    return entries;
}

} // namespace

std::optional<std::wstring> PathWithFolder(std::wstring_view path, std::wstring_view folder)
{
    for (const std::wstring_view entry : Entries(path))
        if (SameFolder(entry, folder))
            return std::nullopt;
    std::wstring entry(folder);
    if (entry.find(kSeparator) != std::wstring::npos)
        entry = L'"' + entry + L'"';
    // After a separator even when path ends with one, so that removing
    // ";folder" again leaves path exactly as it was.
    return path.empty() ? entry : std::wstring(path) + kSeparator + entry;
}

std::optional<std::wstring> PathWithoutFolder(std::wstring_view path, std::wstring_view folder)
{
    std::wstring kept;
    bool removed = false;
    bool first = true;
    for (const std::wstring_view entry : Entries(path)) {
        if (SameFolder(entry, folder)) {
            removed = true;
            continue;
        }
        if (!first)
            kept += kSeparator;
        kept += entry;
        first = false;
    }
    if (!removed)
        return std::nullopt;
    return kept;
}
