#pragma once

// Where a test stands in for the desktop's shell: the handler gets each
// ShellExecuteA call in place of Windows. Without one, Windows gets it.

#include <functional>
#include <string>

// One ShellExecuteA call, as the program made it (null arguments as empty).
struct TShellRequest {
    void* owner; // the owner form's HWND
    std::string operation;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand;
};
// The handler answers whether the shell took the request.
void SetShellHandler(std::function<bool(const TShellRequest&)> handler);
