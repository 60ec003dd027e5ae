#include "command_line_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace win32_test {

namespace {

// Handles that the program inherits, closed with this.
class THandle {
public:
    explicit THandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~THandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr)
            CloseHandle(handle_);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

SECURITY_ATTRIBUTES Inherited()
{
    return SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

HANDLE NewFileForChild(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherited = Inherited();
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with these standard handles and waits for its end.
DWORD Run(const std::wstring& arguments, const std::wstring& folder, HANDLE in, HANDLE out, HANDLE errors,
          DWORD flags)
{
    const std::wstring program = IndexProgram();
    std::wstring command = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, flags, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        ADD_FAILURE() << "cannot start " << Utf8(program) << ": error " << GetLastError();
        return static_cast<DWORD>(-1);
    }
    return ExitStatusOf(process);
}

unsigned NextScratchNumber()
{
    static unsigned next = 0;
    return next++;
}

std::wstring TemporaryFolder()
{
    wchar_t temporary[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temporary);
    return std::wstring(temporary, length);
}

// One argument as the C runtime splits a command line: in quotes, with the
// quotes in it escaped.
std::wstring QuotedArgument(const std::wstring& text)
{
    std::wstring quoted = L"\"";
    for (const wchar_t c : text) {
        if (c == L'"')
            quoted += L'\\';
        quoted += c;
    }
    return quoted + L"\"";
}

} // namespace

std::wstring Wide(std::string_view utf8)
{
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

TScratchFolder::TScratchFolder()
    : path_(TemporaryFolder() + L"vemtaro-cli-" + std::to_wstring(GetCurrentProcessId()) + L"-"
            + std::to_wstring(NextScratchNumber()))
{
    std::filesystem::create_directories(path_);
}

TScratchFolder::~TScratchFolder()
{
    // Tried again for a while: a program that has just ended may hold its
    // files and its current folder a moment longer under Wine.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        if (!std::filesystem::exists(path_, error))
            return;
        Sleep(100);
    }
    ADD_FAILURE() << "cannot remove " << Utf8(path_);
}

std::wstring TScratchFolder::Write(std::wstring_view relativePath, std::string_view bytes) const
{
    const std::filesystem::path file = std::filesystem::path(path_) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    const THandle handle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        << "cannot write " << Utf8(file.wstring());
    return file.wstring();
}

std::string ReadWholeFile(const std::wstring& path)
{
    const THandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    char block[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), block, sizeof block, &read, nullptr) && read > 0)
        bytes.append(block, read);
    return bytes;
}

std::wstring IndexProgram()
{
    return BesideThisProgram(VEMTARO_INDEX_FROM_TESTS);
}

TFileRun RunWithFiles(const std::wstring& arguments, const std::wstring& folder, bool together)
{
    const TScratchFolder streams;
    const std::wstring outPath = streams.path() + L"\\out", errorsPath = streams.path() + L"\\errors";
    TFileRun run;
    {
        SECURITY_ATTRIBUTES inherited = Inherited();
        const THandle nothing(
            CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr));
        const THandle out(NewFileForChild(outPath));
        const THandle errors(together ? INVALID_HANDLE_VALUE : NewFileForChild(errorsPath));
        run.status = Run(arguments, folder, nothing.get(), out.get(), together ? out.get() : errors.get(),
                         CREATE_NO_WINDOW);
    }
    run.out = ReadWholeFile(outPath);
    if (!together)
        run.errors = ReadWholeFile(errorsPath);
    return run;
}

TConsoleRun RunInConsole(const std::wstring& arguments, const std::wstring& folder, UINT codePage, TStreams streams)
{
    const TScratchFolder files;
    const std::wstring screenPath = files.path() + L"\\screen", streamPath = files.path() + L"\\stream";
    const wchar_t* streamsName = streams == TStreams::kBothToConsole ? L"console"
                                 : streams == TStreams::kErrorsToFile ? L"errors"
                                                                      : L"output";
    const std::wstring host = BesideThisProgram(L"console_host.exe");
    // The program's own command line as the host's last argument.
    const std::wstring program = L"\"" + IndexProgram() + L"\" " + arguments;
    std::wstring command = L"\"" + host + L"\" " + std::to_wstring(codePage) + L" \"" + screenPath + L"\" \""
        + streamPath + L"\" " + streamsName + L" " + QuotedArgument(program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    TConsoleRun run;
    if (!CreateProcessW(host.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        folder.c_str(), &startup, &process)) {
        ADD_FAILURE() << "cannot start " << Utf8(host) << ": error " << GetLastError();
        return run;
    }
    run.status = ExitStatusOf(process);
    EXPECT_LT(run.status, 100u) << "the console host could not run the program";
    const std::wstring shown = Wide(ReadWholeFile(screenPath));
    for (std::size_t start = 0; start < shown.size();) {
        const std::size_t end = std::min(shown.find(L'\n', start), shown.size());
        run.screen.push_back(shown.substr(start, end - start));
        start = end + 1;
    }
    while (!run.screen.empty() && run.screen.back().empty())
        run.screen.pop_back();
    if (streams != TStreams::kBothToConsole)
        run.file = ReadWholeFile(streamPath);
    return run;
}

std::wstring AsConsoleShows(std::wstring_view line)
{
    std::wstring shown;
    for (const wchar_t c : line) {
        if (c == L'\t')
            shown.append(8 - shown.size() % 8, L' ');
        else
            shown.push_back(c);
    }
    return shown;
}

} // namespace win32_test
