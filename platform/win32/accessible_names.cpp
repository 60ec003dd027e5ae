#include "accessible_names.h"

// The annotation's GUIDs, defined here rather than linked from libuuid, which
// would bring thousands more.
#include <initguid.h>

#include <oleacc.h>

namespace {

MSAAPROPID kNameProperty[] = {PROPID_ACC_NAME};

} // namespace

HRESULT TAccessibleNames::Name(HWND window, const String& name)
{
    if (!services_) {
        const HRESULT created = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IAccPropServices, reinterpret_cast<void**>(&services_));
        if (FAILED(created))
            return created;
    }
    const HRESULT set = services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                  PROPID_ACC_NAME, Wide(name));
    if (SUCCEEDED(set))
        named_.push_back(window);
    return set;
}

void TAccessibleNames::Clear()
{
    if (!services_)
        return;
    for (HWND window : named_)
        services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kNameProperty, 1);
    named_.clear();
    services_->Release();
    services_ = nullptr;
}
