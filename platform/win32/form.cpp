// TForm: a top-level window built from its form resource, with its controls
// at their designed pixel bounds scaled to the window's DPI.
#include "forms.h"

#include "accessible_names.h"
#include "font_cache.h"
#include "form_table.h"
#include "message_loop.h"
#include "native_control.h"
#include "work_area.h"

#include <stdexcept>
#include <utility>

namespace {

const wchar_t kFormClass[] = L"VemtaroForm";
// A single fixed border, the system menu and a minimise box, nothing to resize.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL, which Enter and Esc send

int Scaled(int length, int dpi) { return MulDiv(length, dpi, 96); }

// How to show a window: the first one the program shows takes the state the
// program was started in (a shortcut set to minimised, `start /max`), as
// Windows hands it over; every later one is shown as it is.
int NextShowState()
{
    static bool startStateUsed = false;
    if (std::exchange(startStateUsed, true))
        return SW_SHOW;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

} // namespace

struct TForm::Native {
    TForm* owner = nullptr;
    const TFormSpec* design = nullptr;
    HWND window = nullptr;
    int dpi = 96;
    std::vector<std::unique_ptr<TControlState>> states;
    std::unique_ptr<TFontCache> fonts;
    TAccessibleNames accessibleNames;
    HWND savedFocus = nullptr;
    bool shown = false;

    ~Native()
    {
        accessibleNames.Clear(); // while the controls still exist
        if (window)
            DestroyWindow(window);
    }

    static void RegisterClassOnce();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void Create(std::vector<std::unique_ptr<TControl>>& components);
    void FollowDesktopColours();
    void Layout(int newDpi);
    void SizeWindow() const;
    HWND FirstInFocusOrder() const { return GetNextDlgTabItem(window, nullptr, FALSE); }
    void RestoreFocus();
    LRESULT Colours(HDC dc, HWND control, UINT message, WPARAM wParam, LPARAM lParam);
};

void TForm::Native::RegisterClassOnce()
{
    static const bool registered = [] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        // The program's icon is resource 1; test programs may have none.
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON),
                                                            GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the form's window class");
}

LRESULT CALLBACK TForm::Native::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* native = static_cast<Native*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        native->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native));
    }
    auto* native = reinterpret_cast<Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!native)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        native->window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return native->Handle(message, wParam, lParam);
}

LRESULT TForm::Native::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            const TControlState* state = ControlStateOf(reinterpret_cast<HWND>(lParam));
            if (state && state->design->kind == TControlKind::Button)
                RunButtonClick(*state);
        }
        return 0; // IDOK and IDCANCEL, from Enter and Esc elsewhere, do nothing
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == UDN_DELTAPOS) {
            if (TControlState* state = ControlStateOf(header->hwndFrom)) {
                StepSpinEdit(*state, reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1);
                return TRUE; // the buttons keep no position of their own
            }
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return Colours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message, wParam, lParam);
    case WM_ACTIVATE:
        // A plain window does not keep its focused control across a modal box
        // or a switch to another window: this does.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                savedFocus = focus;
        } else if (!HIWORD(wParam)) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);
        if (Application && Application->MainForm() == owner)
            PostQuitMessage(0);
        return 0;
    case WM_SYSCOLORCHANGE:
        FollowDesktopColours();
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(LOWORD(wParam));
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm::Native::Colours(HDC dc, HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    const TControlState* state = ControlStateOf(control);
    if (state && state->window == control)
        if (HBRUSH brush = PrepareControlColours(*state, dc))
            return reinterpret_cast<LRESULT>(brush);
    return DefWindowProcW(window, message, wParam, lParam);
}

void TForm::Native::FollowDesktopColours()
{
    for (const auto& state : states) {
        ApplyDesktopColours(*state);
        // Common controls learn of new colours only from their parent.
        SendMessageW(state->window, WM_SYSCOLORCHANGE, 0, 0);
        if (state->upDown)
            SendMessageW(state->upDown, WM_SYSCOLORCHANGE, 0, 0);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TForm::Native::RestoreFocus()
{
    if (!savedFocus || !IsWindow(savedFocus) || !IsChild(window, savedFocus))
        savedFocus = FirstInFocusOrder();
    if (savedFocus)
        SetFocus(savedFocus);
}

void TForm::Native::Create(std::vector<std::unique_ptr<TControl>>& components)
{
    RegisterClassOnce();
    CreateWindowExW(kFormExStyle, kFormClass, Wide(String(design->caption)), kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        throw std::runtime_error("cannot create the window of " + std::string(design->name));
    RegisterFormWindow(window);
    for (int i = 0; i < design->controlCount; ++i) {
        auto& state = *states.emplace_back(std::make_unique<TControlState>());
        state.design = &design->controls[i];
        components.push_back(CreateNativeControl(window, kFirstControlId + i, state));
        ApplyDesktopColours(state);
        if (*state.design->accessibleName)
            state.nameAnnotation = accessibleNames.Name(state.window, String(state.design->accessibleName));
    }
    Layout(static_cast<int>(GetDpiForWindow(window)));
    CentreInWorkArea(window);
}

void TForm::Native::Layout(int newDpi)
{
    dpi = newDpi;
    // The controls take the new fonts before the old ones are deleted.
    auto newFonts = std::make_unique<TFontCache>();
    for (const auto& state : states)
        LayoutControl(*state, *design, dpi, *newFonts);
    fonts = std::move(newFonts);
    SizeWindow();
}

void TForm::Native::SizeWindow() const
{
    const int clientWidth = Scaled(design->clientWidth, dpi);
    const int clientHeight = Scaled(design->clientHeight, dpi);
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, kFormExStyle, static_cast<UINT>(dpi));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame the system really draws may differ from the computed one
    // (Wine keeps its frame at the system DPI): correct by what is missing.
    RECT client;
    GetClientRect(window, &client);
    if (client.right != clientWidth || client.bottom != clientHeight) {
        width += clientWidth - client.right;
        height += clientHeight - client.bottom;
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

TForm::TForm(const TFormResource& resource)
    : native_(std::make_unique<Native>())
{
    native_->owner = this;
    native_->design = &resource.design;
    native_->Create(components_);
    handle_ = native_->window;
}

TForm::~TForm()
{
    // The window goes before the objects that stand for its controls.
    native_.reset();
}

String TForm::Caption() const
{
    return WindowText(native_->window);
}

void TForm::Show()
{
    HWND window = native_->window;
    if (!native_->shown) {
        native_->shown = true;
        native_->savedFocus = native_->FirstInFocusOrder();
    }
    ShowWindow(window, NextShowState());
    UpdateWindow(window);
    if (GetActiveWindow() == window)
        native_->RestoreFocus();
}

void TForm::Close()
{
    SendMessageW(native_->window, WM_CLOSE, 0, 0);
}

bool TForm::Visible() const
{
    return IsWindowVisible(native_->window) != FALSE;
}
