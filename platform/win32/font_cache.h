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
    ~TFontCache();

    // The designed font at dpi.
    HFONT AtDpi(const TFontSpec& font, int dpi) { return OfHeight(font, DesignedCharacterHeight(font, dpi)); }
    // The designed face and style with characters of that many pixels.
    HFONT OfHeight(const TFontSpec& font, int characterHeight);

    // The height in pixels of the designed font's characters at dpi.
    static int DesignedCharacterHeight(const TFontSpec& font, int dpi) { return MulDiv(font.pointSize, dpi, 72); }

private:
    struct TEntry {
        TFontSpec design;
        int characterHeight;
        HFONT font;
    };
    std::vector<TEntry> fonts_;
};

bool SameFont(const TFontSpec& a, const TFontSpec& b);

// The LOGFONT of the designed face and style with characters of that many
// pixels, in the Cyrillic character set, without which "MS Sans Serif" gives
// its Western face and draws Cyrillic letters as bars.
LOGFONTW DesignedLogFont(const TFontSpec& font, int characterHeight);
