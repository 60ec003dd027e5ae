// Prints the version information of a Windows executable, one NAME=VALUE line
// for each string of its first language, as the installer check reads it.
// Usage: version_info FILE.exe
#include "test_helpers.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

using win32_test::Utf8;

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 2) {
        std::fputs("usage: version_info FILE.exe\n", stderr);
        return 2;
    }
    const wchar_t* file = arguments[1];
    const DWORD size = GetFileVersionInfoSizeW(file, nullptr);
    std::vector<BYTE> data(size);
    if (!size || !GetFileVersionInfoW(file, 0, size, data.data())) {
        std::fputs("no version information\n", stderr);
        return 1;
    }
    struct TTranslation {
        WORD language, codePage;
    }* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length)
        || length < sizeof *translations) {
        std::fputs("no translation\n", stderr);
        return 1;
    }
    std::printf("Language=%04x\n", translations->language);
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"LegalCopyright",
                                L"ProductName", L"ProductVersion"}) {
        wchar_t path[128];
        swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language, translations->codePage, name);
        wchar_t* value = nullptr;
        if (VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&value), &length) && value)
            std::printf("%s=%s\n", Utf8(name).c_str(), Utf8(value).c_str());
    }
    LocalFree(arguments);
    return 0;
}
