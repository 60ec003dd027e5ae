// The colours the controls paint with: the design's, on the desktop's, and
// kept readable by the rule both windows share (readable_colours.h).
#include "native_control.h"
#include "readable_colours.h"

#include <optional>

namespace {

TRgb ToRgb(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

COLORREF ToColorRef(TRgb colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

std::optional<TRgb> Designed(const TColorSpec& colour)
{
    return colour.set ? std::optional<TRgb>(TRgb{colour.red, colour.green, colour.blue}) : std::nullopt;
}

TRgb SystemColour(int index)
{
    return ToRgb(GetSysColor(index));
}

// One brush per colour, for the life of the program: a few at most.
HBRUSH SolidBrush(COLORREF colour)
{
    struct TBrush {
        COLORREF colour;
        HBRUSH brush;
    };
    static TBrush brushes[8];
    static int count = 0;
    for (int i = 0; i < count; ++i)
        if (brushes[i].colour == colour)
            return brushes[i].brush;
    HBRUSH brush = CreateSolidBrush(colour);
    if (count < 8)
        brushes[count++] = {colour, brush};
    return brush;
}

} // namespace

void ApplyDesktopColours(TControlState& state)
{
    const TControlSpec& design = *state.design;
    switch (design.kind) {
    case TControlKind::Label:
        state.ownColours = true;
        state.backgroundColour = GetSysColor(COLOR_BTNFACE);
        state.textColour = ToColorRef(
            CaptionColour(Designed(design.windowText), SystemColour(COLOR_WINDOWTEXT), ToRgb(state.backgroundColour)));
        break;
    case TControlKind::Edit:
    case TControlKind::SpinEdit: {
        // A field the design leaves alone keeps the desktop's own pair.
        state.ownColours = design.base.set || design.textColor.set;
        if (!state.ownColours)
            break;
        const TRgb background = Designed(design.base).value_or(SystemColour(COLOR_WINDOW));
        state.backgroundColour = ToColorRef(background);
        state.textColour =
            ToColorRef(FieldTextColour(Designed(design.textColor), SystemColour(COLOR_WINDOWTEXT), background));
        break;
    }
    default:
        state.ownColours = false;
        break;
    }
}

HBRUSH PrepareControlColours(const TControlState& state, HDC dc)
{
    if (!state.ownColours)
        return nullptr;
    SetTextColor(dc, state.textColour);
    SetBkColor(dc, state.backgroundColour);
    if (state.design->kind == TControlKind::Label)
        return GetSysColorBrush(COLOR_BTNFACE);
    return state.design->base.set ? SolidBrush(state.backgroundColour) : GetSysColorBrush(COLOR_WINDOW);
}
