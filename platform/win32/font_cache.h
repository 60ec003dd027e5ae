#pragma once

#include "form_table.h"
#include "windows_api.h"

#include <vector>

// The fonts of one form at one DPI, made once each and deleted with the cache.
class TFontCache {
public:
    TFontCache() = default;
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;
    ~TFontCache() { Clear(); }

    // The font at dpi; a new dpi replaces every font made before.
    HFONT Get(const TFontSpec& font, int dpi);
    void Clear();

private:
    struct TEntry {
        TFontSpec design;
        HFONT font;
    };
    std::vector<TEntry> fonts_;
    int dpi_ = 0;
};

// The LOGFONT the designed font asks for at dpi: its height in points at that
// DPI, and the Cyrillic character set, without which "MS Sans Serif" gives
// its Western face and draws Cyrillic letters as bars.
LOGFONTW DesignedLogFont(const TFontSpec& font, int dpi);
