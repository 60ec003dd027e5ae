// Names for screen readers: each field named by the label just before it in
// the z-order, as Windows names a field by default, and the index field named
// by its form through Dynamic Annotation.
#include "native_control.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>

using namespace win32_test;

namespace {

// The name the system's accessibility layer gives window, or why it gives none.
std::string DefaultAccessibleName(HWND window)
{
    IAccessible* accessible = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&accessible));
    if (FAILED(found))
        return "no accessible object: " + std::to_string(found);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT named = accessible->get_accName(self, &name);
    accessible->Release();
    if (named != S_OK)
        return "no name: " + std::to_string(named);
    const std::string text = StringToUtf8(FromWide(name));
    SysFreeString(name);
    return text;
}

bool UnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

class Accessibility : public ::testing::Test {
protected:
    FormMainFixture fixture;
    TFormMain& form = fixture.form();
};

} // namespace

TEST_F(Accessibility, EachFieldComesJustAfterItsLabelAndTakesItsName)
{
    const struct {
        TControl* field;
        TLabel* label;
    } cases[] = {
        {form.speComb, form.Label1},
        {form.edtArray, form.Label2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->Name());
        EXPECT_EQ(GetWindow(Hwnd(c.field), GW_HWNDPREV), Hwnd(c.label)) << "the label just before it in the z-order";
        EXPECT_EQ(DefaultAccessibleName(Hwnd(c.field)), StringToUtf8(c.label->Caption()));
    }
}

TEST_F(Accessibility, TheFormNamesWhatNoLabelNames)
{
    const struct {
        TControl* control;
        const char* name; // from the form; empty where a label or the control's text names it
    } cases[] = {
        {form.edtIndex, "Индекс комбинации"},
        {form.StatusBar, "Строка состояния"},
        {form.speComb, ""},
        {form.edtArray, ""},
        {form.Button1, ""},
        {form.Label5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->Name());
        const TControlState* state = ControlStateOf(Hwnd(c.control));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(StringToUtf8(String(state->design->accessibleName)), c.name);
        if (!*c.name) {
            EXPECT_EQ(state->nameAnnotation, S_FALSE) << "nothing annotated";
        } else if (UnderWine()) {
            // Wine 8's oleacc has the annotation service, but not this method of it.
            EXPECT_EQ(state->nameAnnotation, E_NOTIMPL);
        } else {
            EXPECT_EQ(state->nameAnnotation, S_OK);
            EXPECT_EQ(DefaultAccessibleName(Hwnd(c.control)), c.name);
        }
    }
}
