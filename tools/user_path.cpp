// user-path: adds a folder to the user's PATH, or takes it out again, for the
// Windows installer. The installer's own strings hold 1,024 characters and
// would cut a longer PATH; this reads and writes it whole, keeps its registry
// type, and tells running programs that the environment changed.
//
// Usage: user-path add|remove FOLDER
// Exit status: 0 changed, 1 nothing to change, 2 usage, 3 the registry failed.
#include "path_list.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>

namespace {

constexpr wchar_t kEnvironmentKey[] = L"Environment";
constexpr wchar_t kPathValue[] = L"Path";

enum TStatus { kChanged = 0, kUnchanged = 1, kUsage = 2, kRegistryFailed = 3 };

struct TUserPath {
    std::wstring text;
    DWORD type = REG_EXPAND_SZ; // what Windows gives a new user's PATH
};

// The value as stored, %VARIABLES% unexpanded, whatever its length.
std::optional<TUserPath> ReadUserPath(HKEY environment)
{
    TUserPath path;
    for (;;) {
        DWORD bytes = 0;
        LSTATUS status = RegGetValueW(environment, nullptr, kPathValue, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ
                                          | RRF_NOEXPAND, &path.type, nullptr, &bytes);
        if (status == ERROR_FILE_NOT_FOUND) {
            path.type = REG_EXPAND_SZ;
            return path;
        }
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = RegGetValueW(environment, nullptr, kPathValue, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                              &path.type, buffer.data(), &bytes);
        if (status == ERROR_MORE_DATA)
            continue; // it grew in between
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
        path.text = std::move(buffer);
        return path;
    }
}

bool WriteUserPath(HKEY environment, const TUserPath& old, const std::wstring& text)
{
    // A PATH that held only our folder was made for it: it goes with it.
    if (text.empty())
        return RegDeleteValueW(environment, kPathValue) == ERROR_SUCCESS;
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(environment, kPathValue, 0, old.type, reinterpret_cast<const BYTE*>(text.c_str()), bytes)
        == ERROR_SUCCESS;
}

TStatus Edit(bool add, const std::wstring& folder)
{
    HKEY environment = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kEnvironmentKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                        &environment, nullptr)
        != ERROR_SUCCESS)
        return kRegistryFailed;
    TStatus status = kRegistryFailed;
    if (const std::optional<TUserPath> old = ReadUserPath(environment)) {
        const std::optional<std::wstring> edited = add ? PathWithFolder(old->text, folder)
                                                       : PathWithoutFolder(old->text, folder);
        if (!edited)
            status = kUnchanged;
        else if (WriteUserPath(environment, *old, *edited))
            status = kChanged;
    }
    RegCloseKey(environment);
    if (status == kChanged) {
        // New consoles and Explorer read the new PATH; hung windows are skipped.
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(kEnvironmentKey),
                            SMTO_ABORTIFHUNG, 5000, nullptr);
    }
    return status;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 3)
        return kUsage;
    const std::wstring action = arguments[1];
    const std::wstring folder = arguments[2];
    LocalFree(arguments);
    if ((action != L"add" && action != L"remove") || folder.empty())
        return kUsage;
    return Edit(action == L"add", folder);
}
