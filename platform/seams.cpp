#include "seams.h"

namespace {

MessageBoxObserver& Observer()
{
    static MessageBoxObserver observer;
    return observer;
}

std::function<void()>& BeepHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void SetMessageBoxObserver(MessageBoxObserver observer)
{
    Observer() = std::move(observer);
}

const MessageBoxObserver& CurrentMessageBoxObserver()
{
    return Observer();
}

void SetBeepHandler(std::function<void()> handler)
{
    BeepHandler() = std::move(handler);
}

void BeepRefusedKey()
{
    if (BeepHandler())
        BeepHandler()();
    else
        DesktopBeep();
}
