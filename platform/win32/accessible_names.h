#pragma once

#include "windows_api.h"

#include <vector>

struct IAccPropServices;

// Names for screen readers that Windows cannot find by itself. A field takes
// its name from the label just before it in the z-order; a field with no label
// gets the name its form gives it through Dynamic Annotation. The names are
// cleared again while their windows still exist, as annotations must be.
class TAccessibleNames {
public:
    TAccessibleNames() = default;
    TAccessibleNames(const TAccessibleNames&) = delete;
    TAccessibleNames& operator=(const TAccessibleNames&) = delete;
    ~TAccessibleNames() { Clear(); }

    // What the annotation answered: S_OK, or why window has no such name.
    // Needs COM on this thread (TApplication starts it).
    HRESULT Name(HWND window, const String& name);
    void Clear();

private:
    IAccPropServices* services_ = nullptr;
    std::vector<HWND> named_;
};
