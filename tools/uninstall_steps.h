#pragma once

// What the uninstaller (tools/uninstaller.cpp) works out from its command
// line and its folder, apart from the system calls that act on it.

#include <string>
#include <string_view>
#include <vector>

// The command line after the program's own name, which may be quoted, and
// without NSIS's "_?=FOLDER", which is always last and runs to the end: the
// uninstaller names its own folder there.
std::wstring ArgumentsOfUninstall(std::wstring_view commandLine);

// The folders to remove once the program's files are gone, innermost first:
// the install folder, then each folder above it up to the outermost one that
// the installer made (empty: none above the install folder). A folder outside
// that line is not touched.
std::vector<std::wstring> FoldersToRemove(std::wstring_view installFolder, std::wstring_view outermostMade);
