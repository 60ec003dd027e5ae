#pragma once

// Places where a test stands in for the desktop: the beep of a refused key and
// the shell call. Each defaults to the real Windows function.

#include <functional>
#include <string>

void SetBeepHandler(std::function<void()> handler);
// The beep for a refused key: MessageBeep unless a handler is set.
void BeepRefusedKey();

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
