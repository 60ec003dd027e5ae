#pragma once

// The user's PATH as Windows keeps it: folders separated by semicolons. Each
// edit touches only the folder it is about and the one semicolon beside it, so
// that adding a folder and removing it again gives back the very same text.

#include <optional>
#include <string>
#include <string_view>

// path with folder added at its end, or nothing when path already holds it.
std::optional<std::wstring> PathWithFolder(std::wstring_view path, std::wstring_view folder);

// path without folder wherever it holds it, or nothing when it does not.
std::optional<std::wstring> PathWithoutFolder(std::wstring_view path, std::wstring_view folder);
