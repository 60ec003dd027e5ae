#pragma once

class QWidget;

// The show state asking for a normal window.
constexpr int SW_SHOWNORMAL = 1;

// Asks the desktop to perform an operation on a file or address. Only the
// operation "open" is known: it opens the address with the user's preferred
// application, a web address in the web browser. The owner, parameters,
// directory and show state are accepted for the caller's sake; the desktop
// chooses how to show what it opens. Returns whether the desktop took it.
bool ShellExecuteA(QWidget* owner, const char* operation, const char* file,
                   const char* parameters, const char* directory, int showCommand);
