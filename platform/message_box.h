#pragma once

#include <QString>

#include <functional>

class QMessageBox;

// Shows a modal message box with the text, a single OK button and no icon,
// centred on the screen and titled with the application title. Returns when
// the user has closed it, and gives the focus back to the window that had it.
void ShowMessage(const QString& text);

// For tests: called with each message box once it is on screen, while it is
// modal. The observer may read it and close it. Pass an empty function to
// remove the observer.
using MessageBoxObserver = std::function<void(QMessageBox& box)>;
void SetMessageBoxObserver(MessageBoxObserver observer);
