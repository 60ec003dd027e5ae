#pragma once

// Runs the built vemtaro-index.exe as a user's console or script would: with
// its output and messages in files, or in a console of a given code page
// whose screen is read back afterwards.

#include "test_helpers.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win32_test {

// A folder of its own under the temporary folder, removed with everything in
// it at the end.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::wstring& path() const { return path_; }
    // Writes bytes into a file at relativePath, making its folders; returns
    // the file's full path.
    std::wstring Write(std::wstring_view relativePath, std::string_view bytes) const;

private:
    std::wstring path_;
};

std::string ReadWholeFile(const std::wstring& path);

// The program beside the tests.
std::wstring IndexProgram();

struct TFileRun {
    DWORD status = 0;
    std::string out;    // its standard output, as the bytes it wrote
    std::string errors; // its standard error; empty when it went to out
};

// Runs the program with the command line's arguments, in folder, its input
// from nowhere and its two streams in two files, or in one when together.
TFileRun RunWithFiles(const std::wstring& arguments, const std::wstring& folder, bool together = false);

struct TConsoleRun {
    DWORD status = 0;
    std::vector<std::wstring> screen; // the console's lines, trailing spaces cut
    std::string file;                 // what went to a file instead, as its bytes
};

// Where the program's two streams go in RunInConsole.
enum class TStreams { kBothToConsole, kErrorsToFile, kOutputToFile };

// Runs the program in folder, in a new console whose output code page is
// codePage, and reads the console's screen back once it has ended.
TConsoleRun RunInConsole(const std::wstring& arguments, const std::wstring& folder, UINT codePage,
                         TStreams streams = TStreams::kBothToConsole);

// Tabs as the console shows them: to the next column that is a multiple of 8.
std::wstring AsConsoleShows(std::wstring_view line);

std::wstring Wide(std::string_view utf8);

} // namespace win32_test
