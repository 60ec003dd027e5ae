#pragma once

class TForm;

// The show state asking for a normal window (the Windows headers define it too).
#ifndef SW_SHOWNORMAL
constexpr int SW_SHOWNORMAL = 1;
#endif

// Asks the desktop to perform an operation on a file or address, with the
// form's window as owner. The operation "open" opens the address with the
// user's preferred application, a web address in the web browser. Returns
// whether the desktop took it.
bool ShellExecuteA(const TForm* owner, const char* operation, const char* file,
                   const char* parameters, const char* directory, int showCommand);
