// ShellExecuteA: the Windows function, or the handler a test set.
#include "shell.h"

#include "forms.h"
#include "shell_seam.h"
#include "windows_api.h"

namespace {

std::function<bool(const TShellRequest&)>& ShellHandler()
{
    static std::function<bool(const TShellRequest&)> handler;
    return handler;
}

std::string OrEmpty(const char* text) { return text ? text : ""; }

} // namespace

void SetShellHandler(std::function<bool(const TShellRequest&)> handler)
{
    ShellHandler() = std::move(handler);
}

bool ShellExecuteA(const TForm* owner, const char* operation, const char* file,
                   const char* parameters, const char* directory, int showCommand)
{
    HWND ownerWindow = owner ? static_cast<HWND>(owner->Handle()) : nullptr;
    if (ShellHandler()) {
        return ShellHandler()({ownerWindow, OrEmpty(operation), OrEmpty(file), OrEmpty(parameters),
                               OrEmpty(directory), showCommand});
    }
    // Above 32 is success; the Windows function has this name too, told
    // apart by its HWND owner.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(ownerWindow, operation, file, parameters, directory, showCommand));
    return result > 32;
}
