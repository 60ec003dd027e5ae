// TApplication: the program's start (floating point, common controls, title)
// and its message loop.
#include "forms.h"

#include "fpu.h"
#include "message_loop.h"
#include "windows_api.h"

#include <objbase.h>

TApplication* Application = nullptr;

// COM, for the names that screen readers read (accessible_names.h), for the
// life of the application.
struct TApplication::Native {
    bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    Native() = default;
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    ~Native()
    {
        if (comStarted)
            CoUninitialize();
    }
};

namespace {

String ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size())
            return FromWide(path.data(), length);
        path.resize(path.size() * 2); // a long path, cut short: try a larger buffer
    }
}

void InitControlClasses()
{
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS;
    InitCommonControlsEx(&classes);
}

} // namespace

String LowerCase(const String& text)
{
    String lower = text;
    if (!lower.empty())
        CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
    return lower;
}

TApplication::TApplication(int& /*argc*/, char** /*argv*/)
    : native_(std::make_unique<Native>())
{
    // Binomial rounds from a 64-bit significand; the C runtime or whatever
    // loaded the program may have left 53 bits.
    UseX87ExtendedPrecision();
    InitControlClasses();
    Application = this;
    title_ = ApplicationTitleFromPath(ExecutablePath());
}

TApplication::~TApplication()
{
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchFormMessage(message);
    return static_cast<int>(message.wParam);
}
