// Holds a test session's Wine helpers up. Wine starts its desktop process for
// the first program that asks for the desktop window, and that process keeps
// the program's output open; asked for here, outside any test, it keeps only
// this program's. Then it waits until the session ends it, unless told --once.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv)
{
    GetDesktopWindow();
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0)
        return 0;
    Sleep(INFINITE);
    return 0;
}
