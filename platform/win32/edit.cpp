// TEdit: a one-line EDIT with no length limit that pastes only the first line.
#include "first_line.h"
#include "native_control.h"
#include "paste.h"

namespace {

constexpr UINT_PTR kEditSubclass = 1;

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (IsPasteRequest(message, wParam)) {
        if (const auto text = ClipboardText(window))
            ReplaceSelection(window, FirstLine(*text));
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, EditProc, kEditSubclass);
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

HWND CreateEditWindow(HWND parent, int id, TControlState& state)
{
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Wide(String(state.design->text)),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!edit)
        return nullptr;
    // 0 lifts the default limit of 32,767 characters to what memory allows.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(edit, EditProc, kEditSubclass, 0);
    return edit;
}

String TEdit::Text() const
{
    return WindowText(static_cast<HWND>(Handle()));
}

void TEdit::SetText(const String& text)
{
    SetWindowTextW(static_cast<HWND>(Handle()), Wide(text));
}
