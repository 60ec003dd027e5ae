#include "font_cache.h"

#include <algorithm>
#include <string_view>

bool SameFont(const TFontSpec& a, const TFontSpec& b)
{
    return std::u16string_view(a.family) == std::u16string_view(b.family) && a.pointSize == b.pointSize
        && a.bold == b.bold && a.italic == b.italic;
}

LOGFONTW DesignedLogFont(const TFontSpec& font, int characterHeight)
{
    LOGFONTW log{};
    log.lfHeight = -characterHeight;
    log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    log.lfItalic = font.italic ? TRUE : FALSE;
    log.lfCharSet = RUSSIAN_CHARSET;
    log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::u16string_view family(font.family);
    const std::size_t length = std::min<std::size_t>(family.size(), LF_FACESIZE - 1);
    std::copy_n(family.data(), length, reinterpret_cast<char16_t*>(log.lfFaceName));
    return log;
}

TFontCache::~TFontCache()
{
    for (const TEntry& entry : fonts_)
        DeleteObject(entry.font);
}

HFONT TFontCache::OfHeight(const TFontSpec& font, int characterHeight)
{
    for (const TEntry& entry : fonts_)
        if (SameFont(entry.design, font) && entry.characterHeight == characterHeight)
            return entry.font;
    const LOGFONTW log = DesignedLogFont(font, characterHeight);
    HFONT made = CreateFontIndirectW(&log);
    fonts_.push_back({font, characterHeight, made});
    return made;
}
